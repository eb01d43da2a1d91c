/*
 * Builds the exceptions, each keeping its message both as wide text and as UTF-8, so that what()
 * can return a pointer without converting or throwing.
 */
#include "platform/core/Exceptions.h"

namespace plat {

Exception::Exception(WideString message) : message_(std::move(message)), utf8_(U8(message_)) {}

void Exception::SetMessage(WideString message) {
  message_ = std::move(message);
  // Converted again here, or what() would still give the former message.
  utf8_ = U8(message_);
}

AbortError::AbortError() : Exception(u"Operation aborted") {}

void Abort() { throw AbortError(); }

OsError::OsError(int code, WideString message) : Exception(std::move(message)), code_(code) {}

InOutError::InOutError(int code, WideString message) : Exception(std::move(message)), code_(code) {}

WideString ExceptionMessage(const std::exception& e) {
  if (const auto* pe = dynamic_cast<const Exception*>(&e)) return pe->Message();
  return W(e.what());
}

}  // namespace plat
