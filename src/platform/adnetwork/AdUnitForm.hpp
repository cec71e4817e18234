#pragma once
// The form of the network's ad unit identifiers: its fixed prefix for app ad units, a 16-digit
// publisher number, a slash and a 10-digit unit number, 38 characters in all. The publisher
// number of the network's public test units is all zeros.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace adnetwork {

class AdUnitForm {
 public:
  static constexpr std::string_view prefix = "sim-app-ad-";
  static constexpr std::size_t publisher_digits = 16;
  static constexpr std::size_t unit_digits = 10;
  static constexpr std::size_t length = prefix.size() + publisher_digits + 1 + unit_digits;
  static constexpr std::string_view test_publisher = "0000000000000000";

  // Why the text is not an identifier of this form, or none when it is one.
  [[nodiscard]] static std::optional<std::string> fault(std::string_view unit);
  // A unit of the network's public test publisher, whose ads say that they are tests.
  [[nodiscard]] static bool is_test_unit(std::string_view unit);
};

}  // namespace adnetwork
