// A stand-in for the drawing viewer library of the workstation: its one
// procedure reads the hand-over file beside the library, as the viewer
// does, and keeps what it read for the test to ask.
#include <dlfcn.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string g_lastRead;
int g_calls = 0;

std::string OwnFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname) return {};
  const std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void ViewCadFile_DLL() {
  ++g_calls;
  std::ifstream in(OwnFolder() + "ERP-PDM.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  g_lastRead = text.str();
}

extern "C" __attribute__((visibility("default"))) int ViewCadFileCalls() { return g_calls; }
extern "C" __attribute__((visibility("default"))) const char* ViewCadFileLastRead() { return g_lastRead.c_str(); }
