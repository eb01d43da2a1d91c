#pragma once
// A byte stream held in memory: the bytes, their count, a position, reading,
// writing and seeking. Grid layouts are stored into one and carried as text
// (StreamText), so that a settings row can hold them.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace plat {

// Reading past the end with ReadBuffer, or a position before the start.
class StreamError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EStreamError"; }
};

enum class SeekOrigin { Beginning, Current, End };

class MemoryStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
  // Grows with zero bytes or cuts; the position stays (it may lie past the end).
  void SetSize(std::int64_t size);
  std::int64_t Position() const { return pos_; }
  // Raises StreamError for a negative position; past the end is allowed
  // (a write there fills the gap with zero bytes).
  void SetPosition(std::int64_t pos);
  // Answers the new position.
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin);

  // Copies up to count bytes from the position on; answers how many.
  std::int64_t Read(void* buffer, std::int64_t count);
  // Exactly count bytes or StreamError "Stream read error".
  void ReadBuffer(void* buffer, std::int64_t count);
  // Writes at the position (overwriting, growing as needed); answers count.
  std::int64_t Write(const void* buffer, std::int64_t count);
  void WriteBytes(std::string_view bytes) { Write(bytes.data(), static_cast<std::int64_t>(bytes.size())); }
  // One line of bytes up to (not including) LF, from the position; the LF is
  // passed over and a CR before it dropped. False at the end of the stream.
  bool ReadLine(std::string& line);

  // No bytes, position 0.
  void Clear();
  const std::string& Bytes() const { return bytes_; }
  // Replaces the bytes; position 0.
  void SetBytes(std::string bytes);

 private:
  std::string bytes_;
  std::int64_t pos_ = 0;
};

// The stream text of a stream that holds UTF-8 text (a stored grid layout):
// its bytes read as text, so that a settings column can hold it; nothing
// the layout writes becomes U+0000.
WideString StreamText(const MemoryStream& stream);
// Writes the text's UTF-8 bytes into the stream at its position (the
// reverse of StreamText); the position ends after them.
void WriteStreamText(MemoryStream& stream, WideView text);

}  // namespace plat
