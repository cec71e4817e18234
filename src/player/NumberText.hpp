#pragma once
// Numbers as log lines and labels show them: integers in plain decimal, 32-bit floats in the
// shortest text that reads back to the same float ("0.5", "1", "26.666666", "-3.25").

#include <cstdint>
#include <string>

namespace player {

std::string number_text(std::int64_t value);
std::string number_text(float value);
inline std::string number_text(int value) { return number_text(static_cast<std::int64_t>(value)); }

}  // namespace player
