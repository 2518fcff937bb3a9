/*
 * Decides where each resource file, the archive and the error log live, then hands those folders
 * to the file layer. FindFilePlaces only looks; UseFilePlaces applies its result and may create
 * the user's data folder and an empty archive. The resource search and the archive choice both
 * test names through HasFile, which goes through ResolveDosName.
 */
#include "zetstat/resources/file_places.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "zetstat/resources/file_layouts.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {

namespace fs = std::filesystem;

namespace {

// Something of that name in the folder, its case aside. (A folder standing
// in a file's place is there too: opening it is the failure to report.)
bool HasFile(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  const fs::path resolved = ResolveDosName((folder / name).string());
  // symlink_status counts a link that leads nowhere as present.
  return fs::exists(fs::symlink_status(resolved, ec));
}

}  // namespace

FilePlaces FindFilePlaces(const FileSearch& search) {
  FilePlaces places;
  for (const char* name : kResourceFiles) {
    std::vector<fs::path> folders;
    // The current folder is tried first unless a language was chosen; the first folder holding the
    // file wins.
    if (!search.languageChosen) folders.push_back(search.current);
    folders.insert(folders.end(), search.installed.begin(), search.installed.end());
    bool found = false;
    for (const fs::path& folder : folders) {
      if (!HasFile(folder, name)) continue;
      places.folders[name] = folder;
      found = true;
      break;
    }
    // Only the first file found nowhere is recorded, with the folders searched for it; the loop
    // still places every later file it finds.
    if (!found && places.missing.empty()) {
      places.missing = name;
      places.searched = folders;
    }
  }
  const ArchivePlace archive = ChooseArchive(search.current, search.userData);
  places.archiveInUserData = archive.usersOwn;
  places.folders[kArchiveFile] = archive.folder;
  places.folders[kErrorLogFile] = archive.folder;
  return places;
}

ArchivePlace ChooseArchive(const fs::path& current, const fs::path& userData) {
  // With no user data folder, the current folder is used even when it holds no archive.
  if (HasFile(current, kArchiveFile) || userData.empty()) return {current, false};
  return {userData, true};
}

void MakeDataFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
}

std::vector<fs::path> InstalledResourceFolders(const fs::path& executableFolder, const std::string& language) {
  if (executableFolder.empty()) return {};
  // For an executable in /usr/bin and "en" the folders are /usr/share/zetstat/en, then
  // /usr/bin/files/en; "it" uses /usr/bin/files itself.
  const fs::path built = language == "it" ? executableFolder / "files" : executableFolder / "files" / language;
  return {executableFolder.parent_path() / "share" / "zetstat" / language, built};
}

void UseFilePlaces(const FilePlaces& places) {
  for (const auto& [name, folder] : places.folders) SetFileFolder(name, folder);
  const fs::path& archiveFolder = places.folders.at(kArchiveFile);
  if (!places.archiveInUserData || HasFile(archiveFolder, kArchiveFile)) return;
  MakeDataFolder(archiveFolder);
  // An empty archive, never over one that appeared meanwhile.
  const int fd = ::open((archiveFolder / kArchiveFile).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) ::close(fd);
}

std::string MissingFileMessage(const FilePlaces& places) {
  std::string line = places.missing + " not found; looked in";
  for (size_t i = 0; i < places.searched.size(); ++i)
    line += (i ? ", " : " ") + places.searched[i].string();
  if (places.searched.empty()) line += " no folder";
  return line;
}

}  // namespace zetstat
