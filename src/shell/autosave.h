#pragma once
// The work of the last minutes: while a project has unsaved changes it is written every so often
// to the user's state folder ($XDG_STATE_HOME/roofcalc, else ~/.local/state/roofcalc), and
// offered at the next start if the program did not end as usual (a crash, a kill, a power cut).
//
// Every running copy of the program keeps its own autosave (a file manager starts one copy per
// project opened), named by its process id and guarded by a lock of its own that the copy holds
// while it runs. An autosave whose lock no living copy holds was left by an unclean end; the
// next copy to start offers it. The folder is private (0700), as it holds the user's work: one
// that is a link or belongs to another user is refused, and without a home folder there is no
// autosave rather than one in a folder others share.

#include <QDateTime>
#include <QLockFile>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/project.h"

namespace roofcalc::gui {

class Autosave {
 public:
  // An empty folder: there is none to keep the autosave in.
  explicit Autosave(std::filesystem::path folder);
  ~Autosave();

  // $XDG_STATE_HOME/roofcalc, or ~/.local/state/roofcalc; empty when neither variable gives
  // an absolute folder.
  static std::filesystem::path defaultFolder();

  // Writes this copy's autosave: the project, and the file it belongs to (empty for one never
  // saved). "" or a whole Russian sentence saying why it could not be written.
  [[nodiscard]] std::string write(const project::Project& project,
                                  const std::filesystem::path& origin);
  // Removes this copy's autosave (the work was saved or given up).
  void remove();
  // This copy's autosave, or an empty path before the first write.
  std::filesystem::path file() const;

  // An autosave left by a copy that ended uncleanly. This copy holds its lock from the moment it
  // is found until it is taken back, deleted or let go.
  struct Found {
    project::Project project;
    std::filesystem::path origin;
    QDateTime written;
    std::string name;  // its file's name without ".roof"
  };
  // Every such autosave, the newest first. One that cannot be read is renamed aside (never
  // offered again, never deleted) and named in `problems`, one sentence each.
  std::vector<Found> leftovers(std::vector<std::string>& problems);
  // The found work becomes this copy's: its autosave is this copy's now.
  void takeBack(const Found& found);
  // Deleted for good.
  void discard(const Found& found);
  // Left for the next start.
  void letGo(const Found& found);

 private:
  // Makes the folder (0700) and checks it is private; "" or why not.
  std::string prepareFolder();
  // Takes this copy's own name and lock; "" or why not.
  std::string reserve();
  std::filesystem::path roofFile(const std::string& name) const;
  std::filesystem::path originFile(const std::string& name) const;
  std::filesystem::path lockFile(const std::string& name) const;
  void release(const std::string& name);

  std::filesystem::path folder_;
  std::string own_;  // this copy's name, once reserved
  std::unique_ptr<QLockFile> ownLock_;
  std::map<std::string, std::unique_ptr<QLockFile>> held_;  // the leftovers being offered
};

}  // namespace roofcalc::gui
