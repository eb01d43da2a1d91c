#pragma once
// The general log, the per-user work folder and small environment queries.
// None of these raises: failures give False, "" or the documented default.
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

// The product's version text; ELF files carry no version resource.
inline constexpr char16_t c_sModuleVersion[] = u"1.0.0.0";

// Windows file attribute bits that FileGetAttrW answers.
inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;

// Appends "[YYYY/MM/DD hh:nn:ss:zzz] text" to the log of the name: mode "D"
// a file a day, "M" a month, "Y" a year, "WEB" the lot-log folders; any
// other mode as "D".
bool WriteAlertLog(plat::WideView name, plat::WideView text, plat::WideView mode);
// "My Documents\HALYX_ERP\" (or "C:\HALYX_ERP\"), created when missing.
plat::WideString GetWorkFolder();
plat::WideString GetShellFolderPath(int folder);
// " Version: <edition> (<file version>) ModiDate:<last write>".
plat::WideString GetVersionCaption();
// "major.minor.release.build" of the file's version resource. ELF files have
// none: this module's own file answers c_sModuleVersion, any other file "".
plat::WideString FileVersionText(plat::WideView fileName);
plat::WideString GetLocalIP();
bool IsLocalHostIP(plat::WideView address);
bool IsChtLocale();
// Writes the lines as UTF-8 with a byte-order mark and CR LF line ends,
// replacing the file.
bool SaveStringsToUTF8(plat::WideView fileName, const plat::StringList& lines);
bool FileExistsW(plat::WideView path);
// The attribute bits above; -1 when the path does not exist.
int FileGetAttrW(plat::WideView path);
bool RemoveFileW(plat::WideView path);
// Whether a system of the host's list ([0, i] code, [1, i] in use) is in
// use. A code that is not listed: True for IsSysInUseDef, False for IsSysInUse.
bool IsSysInUseDef(const plat::Variant& sysList, plat::WideView code);
bool IsSysInUse(const plat::Variant& sysList, plat::WideView code);
// The host's system list from a text of codes separated by ",": "EI4" is in
// use, "EI4=N" (any case) listed as not in use, "EI4=Y" in use again; blanks
// around a code are dropped and empty items skipped. An empty text gives an
// empty Variant, for which no code counts as in use.
plat::Variant SysListOf(plat::WideView text);
