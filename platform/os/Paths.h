#pragma once
// Files and folders. The system writes paths as its own texts (backslashes,
// drive letters); they are mapped to this machine at the last moment:
// "\" becomes "/", and a drive "X:" becomes the folder that stands for that
// drive (SetDriveRoot, or $ERP_DRIVE_ROOT/x, or ~/.local/share/erp-client/drives/x,
// the letter in lower case). A drive's "." and ".." folders are resolved
// within the drive's folder, a ".." at its top staying there as on the
// system's own drives ("C:..\x" and "C:\a\..\..\x" are "C:\x"), so no
// drive path leads beside the drive's folder. A path that starts with "/" is
// already this machine's absolute path; any other path is relative to the
// working folder.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"

namespace plat::os {

std::string NativePath(WideView path);
// An empty folder removes the letter's own setting.
void SetDriveRoot(char letter, std::string folder);

bool FileExists(WideView path);  // an existing entry that is not a folder
bool DirectoryExists(WideView path);
bool ForceDirectories(WideView path);  // creates the folder with its parents; true when it exists afterwards
bool DeleteFile(WideView path);        // files only; false for a folder
// False when the target already exists: a rename never replaces a file.
bool RenameFile(WideView from, WideView to);
bool RemoveDir(WideView path);  // an empty folder only

// Whole-file byte access; false on any input/output error. Writing replaces
// the file; appending creates it when missing. Neither creates folders.
bool ReadFileBytes(WideView path, std::string& bytes);
bool WriteFileBytes(WideView path, std::string_view bytes);
bool AppendFileBytes(WideView path, std::string_view bytes);
// Last-write moment in local time; false when the file is missing.
bool FileModified(WideView path, DateTime& out);

// Name parts, on the system's texts; both "\" and "/" separate folders, and
// a drive's ":" ends the folder part as well.
WideString ExtractFilePath(WideView path);  // up to and including the last separator
WideString ExtractFileName(WideView path);
WideString ExtractFileExt(WideView path);  // with the dot; "" when none
WideString ChangeFileExt(WideView path, WideView ext);
// Adds "\" unless the text already ends in "\" or "/" (so "" gives "\").
WideString IncludeTrailingBackslash(WideView path);
// Removes one trailing "\" or "/".
WideString ExcludeTrailingBackslash(WideView path);
// True when the path names a drive ("C:...") or starts at this machine's root ("/").
bool HasDrive(WideView path);

}  // namespace plat::os
