/*
 * Keeps a growable byte buffer and one position that reading, writing and line reading share and
 * move on. The position is held apart from the size and may lie past the end, where Read gives
 * nothing and Write first fills the gap. StreamText and WriteStreamText convert between the bytes
 * and wide text.
 */
#include "platform/core/Stream.h"

#include <algorithm>
#include <cstring>

namespace plat {

void MemoryStream::SetSize(std::int64_t size) {
  if (size < 0) throw StreamError(u"Invalid stream size");
  bytes_.resize(static_cast<std::size_t>(size), '\0');
}

void MemoryStream::SetPosition(std::int64_t pos) {
  if (pos < 0) throw StreamError(u"Invalid stream position");
  pos_ = pos;
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  std::int64_t base = origin == SeekOrigin::Beginning ? 0 : origin == SeekOrigin::Current ? pos_ : Size();
  SetPosition(base + offset);
  return pos_;
}

std::int64_t MemoryStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || pos_ >= Size()) return 0;
  std::int64_t n = std::min(count, Size() - pos_);
  std::memcpy(buffer, bytes_.data() + pos_, static_cast<std::size_t>(n));
  pos_ += n;
  return n;
}

void MemoryStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (count <= 0) return;
  // Tested before copying, so a failed call leaves both the buffer and the position as they were.
  if (pos_ + count > Size()) throw StreamError(u"Stream read error");
  Read(buffer, count);
}

std::int64_t MemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  // With position 5 in a 3-byte stream and 2 bytes to write, the size becomes 7 and bytes 3 and 4
  // are zero.
  if (pos_ + count > Size()) bytes_.resize(static_cast<std::size_t>(pos_ + count), '\0');
  std::memcpy(bytes_.data() + pos_, buffer, static_cast<std::size_t>(count));
  pos_ += count;
  return count;
}

bool MemoryStream::ReadLine(std::string& line) {
  line.clear();
  if (pos_ >= Size()) return false;
  std::size_t start = static_cast<std::size_t>(pos_);
  std::size_t lf = bytes_.find('\n', start);
  // A last line without LF still counts and ends where the bytes end.
  std::size_t end = lf == std::string::npos ? bytes_.size() : lf;
  line.assign(bytes_, start, end - start);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pos_ = static_cast<std::int64_t>(lf == std::string::npos ? bytes_.size() : lf + 1);
  return true;
}

void MemoryStream::Clear() {
  bytes_.clear();
  pos_ = 0;
}

void MemoryStream::SetBytes(std::string bytes) {
  bytes_ = std::move(bytes);
  pos_ = 0;
}

WideString StreamText(const MemoryStream& stream) { return W(stream.Bytes()); }

void WriteStreamText(MemoryStream& stream, WideView text) { stream.WriteBytes(U8(text)); }

}  // namespace plat
