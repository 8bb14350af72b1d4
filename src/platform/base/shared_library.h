#pragma once

#include <string>

namespace meteors {

// A library opened at run time rather than linked, so that a program pays for loading it
// only once it needs it. It stays loaded for the rest of the process: code it ran may have
// left handlers behind that must not outlive it.
class SharedLibrary {
 public:
  // Opens `file` (a name the dynamic linker looks up, or a path); when it cannot, IsOpen()
  // is false and Error() says why.
  explicit SharedLibrary(const std::string& file);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }

  // Sets `function` to the library's function `name`; false (and the reason in Error())
  // when the library is not open or has no such function.
  template <typename Function>
  bool Find(const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(Symbol(name));
    return function != nullptr;
  }

 private:
  void* Symbol(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace meteors
