// ContentError: the one place its text is put together.
#include "engine/content_error.h"

namespace sortie {
namespace {

std::string placed(const std::string& file, int line, int column, const std::string& message) {
    if (line < 1) return message;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column < 1 ? 1 : column) + ": " + message;
}

}  // namespace

ContentError::ContentError(std::string file_, int line_, int column_, std::string message_)
    : std::runtime_error(placed(file_, line_, column_, message_)),
      file(std::move(file_)),
      line(line_),
      column(column_),
      message(std::move(message_)) {}

}  // namespace sortie
