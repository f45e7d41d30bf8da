/*
 * Gives files identity stamps (device, inode, size and modification time to the nanosecond), taken
 * either by path or from an open descriptor, and both routes share one conversion from the stat
 * record. Also turns free text into a file name any common file system accepts, and turns an errno
 * value into a Russian phrase for messages.
 */
#include "files/file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace roofcalc::files {

namespace {

FileStamp stampFrom(const struct stat& s) {
  return {static_cast<unsigned long long>(s.st_dev), static_cast<unsigned long long>(s.st_ino),
          static_cast<long long>(s.st_size), static_cast<long long>(s.st_mtim.tv_sec),
          static_cast<long long>(s.st_mtim.tv_nsec)};
}

}  // namespace

// Returns nullopt when stat fails. A symbolic link is followed, so the stamp is that of its
// target.
std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
  struct stat s {};
  if (::stat(file.c_str(), &s) != 0) return std::nullopt;
  return stampFrom(s);
}

std::optional<FileStamp> stampOfOpen(int fd) {
  struct stat s {};
  // A negative descriptor gives nullopt without calling fstat.
  if (fd < 0 || ::fstat(fd, &s) != 0) return std::nullopt;
  return stampFrom(s);
}

std::string fileNameFor(std::string_view text, std::string_view extension) {
  constexpr size_t kMaxName = 255;  // bytes, in every file system in use
  std::string name;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Control bytes, DEL and the characters that Windows or Unix paths reserve each become '_'.
    // Bytes from 0x80 up pass unchanged, so UTF-8 letters survive.
    const bool refused =
        u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    name += refused ? '_' : c;
  }
  const size_t first = name.find_first_not_of(' ');
  // Only spaces are trimmed, since tabs and newlines are already '_'. A name that is all spaces
  // gives npos and so becomes empty.
  name = first == std::string::npos ? std::string()
                                    : name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (name.empty()) name = "Проект";
  // A leading dot would make a hidden file on Unix.
  if (name.front() == '.') name.front() = '_';
  if (name.size() + extension.size() > kMaxName) {
    size_t cut = kMaxName - extension.size();
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name + std::string(extension);
}

std::string errorInWords(int error) {
  switch (error) {
    case ENOSPC:
      return "нет места на диске";
    case EDQUOT:
      return "превышена дисковая квота";
    case EACCES:
    case EPERM:
      return "нет прав доступа";
    case EROFS:
      return "диск доступен только для чтения";
    case ENOENT:
      return "файл не найден";
    case ENOTDIR:
      return "папка не найдена";
    case EISDIR:
      return "это папка, а не файл";
    case EIO:
      return "ошибка ввода-вывода: диск или носитель неисправен";
    case ELOOP:
      return "символические ссылки ведут по кругу или их слишком много";
    case ENAMETOOLONG:
      return "слишком длинное имя файла";
    case EMFILE:
    case ENFILE:
      return "открыто слишком много файлов";
    case ENOMEM:
      return "недостаточно памяти";
    case EFBIG:
      return "файл слишком велик для этого диска";
    case EBUSY:
    case ETXTBSY:
      return "файл занят другой программой";
    case EEXIST:
      return "файл уже есть";
    case EINVAL:
      return "имя файла недопустимо на этом диске";
    case EXDEV:
      return "файл и папка на разных дисках";
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
      return "сетевой диск недоступен";
    case ENXIO:
    case ENODEV:
      return "устройство недоступно";
    case EAGAIN:
    case EINTR:
      return "операция прервана, повторите ее";
    case ENOTSUP:
      return "диск не поддерживает эту операцию";
    default: {
      // Unforeseen: its symbolic name still lets a support person tell it apart.
      const char* name = ::strerrorname_np(error);
      return std::string("непредвиденная ошибка системы") + (name ? std::string(" ") + name : "");
    }
  }
}

}  // namespace roofcalc::files
