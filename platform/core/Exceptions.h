#pragma once
// The system's exception tree. Every exception carries a wide message; what()
// gives it as UTF-8 for logs and test output.
#include <exception>
#include <string>

#include "platform/core/Text.h"

namespace plat {

class Exception : public std::exception {
 public:
  explicit Exception(WideString message);
  const WideString& Message() const noexcept { return message_; }
  void SetMessage(WideString message);
  const char* what() const noexcept override { return utf8_.c_str(); }
  // The class name the system writes into its logs ("Exception is %s").
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  WideString message_;
  std::string utf8_;
};

// Cancels the running operation without any message to the user.
class AbortError : public Exception {
 public:
  AbortError();
  const char* ClassName() const noexcept override { return "EAbort"; }
};
// Throws AbortError: the system's way of leaving an operation silently.
[[noreturn]] void Abort();

class ConversionError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EConvertError"; }
};

// A bad index into an array, list or text.
class BoundsError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "ERangeError"; }
};

// An operating-system failure that carries the system's error code.
class OsError : public Exception {
 public:
  OsError(int code, WideString message);
  int Code() const noexcept { return code_; }
  const char* ClassName() const noexcept override { return "EOSError"; }

 private:
  int code_;
};

// An input/output failure on a file.
class InOutError : public Exception {
 public:
  InOutError(int code, WideString message);
  int Code() const noexcept { return code_; }
  const char* ClassName() const noexcept override { return "EInOutError"; }

 private:
  int code_;
};

class DatabaseError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EDatabaseError"; }
};

// The message of any exception: the wide text of ours, else what() read as
// UTF-8.
WideString ExceptionMessage(const std::exception& e);

}  // namespace plat
