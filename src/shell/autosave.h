#pragma once
// The work of the last minutes: while a project has unsaved changes it is written every so often
// to the user's state folder ($XDG_STATE_HOME/roofcalc, else ~/.local/state/roofcalc), and
// offered at the next start if the program did not end as usual (a crash, a kill, a power cut).
// The running program holds a lock in that folder, so a second copy running at the same time
// neither overwrites its autosave nor offers it as left over.

#include <QDateTime>
#include <QLockFile>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "project/project.h"

namespace roofcalc::gui {

class Autosave {
 public:
  explicit Autosave(std::filesystem::path folder);
  ~Autosave();

  // $XDG_STATE_HOME/roofcalc, or ~/.local/state/roofcalc.
  static std::filesystem::path defaultFolder();

  // Whether this copy of the program holds the autosave (the lock is taken on the first call).
  bool owned();
  // Writes the project, and the file it belongs to (empty for one never saved). "" or a message.
  std::string write(const project::Project& project, const std::filesystem::path& origin);

  struct Found {
    project::Project project;
    std::filesystem::path origin;
    QDateTime written;
  };
  // An autosave left by an earlier run; a damaged one is removed and not offered.
  std::optional<Found> find();
  void remove();
  bool exists() const;

  std::filesystem::path file() const { return folder_ / "autosave.roof"; }

 private:
  std::filesystem::path originFile() const { return folder_ / "autosave.origin"; }

  std::filesystem::path folder_;
  std::unique_ptr<QLockFile> lock_;
  std::optional<bool> owned_;
};

}  // namespace roofcalc::gui
