/*
 * Opens a library at run time and looks up its functions, keeping the first error.
 */
#include "platform/base/shared_library.h"

#include <dlfcn.h>

namespace meteors {

SharedLibrary::SharedLibrary(const std::string& file) {
  // RTLD_NOW resolves the library's functions at once, so a missing one fails here rather than at
  // a later call.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) error_ = dlerror();
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (!symbol && error_.empty()) error_ = std::string("no function ") + name + " in the library";
  return symbol;
}

}  // namespace meteors
