/*
 * Translates between outcomes and their names through one table, so both directions agree.
 */
#include "platform/adnetwork/NetworkSettings.hpp"

#include <array>
#include <utility>

namespace adnetwork {
namespace {

constexpr std::array<std::pair<Outcome, std::string_view>, 4> names{{
    {Outcome::fill, "fill"},
    {Outcome::nofill, "nofill"},
    {Outcome::error, "error"},
    {Outcome::showfail, "showfail"},
}};

}  // namespace

// The match is exact and case-sensitive: "nofill" is found, "NoFill" gives none.
std::optional<Outcome> outcome_named(std::string_view name) {
  for (const auto& [outcome, text] : names) {
    if (text == name) return outcome;
  }
  return std::nullopt;
}

const char* outcome_name(Outcome outcome) {
  for (const auto& [known, text] : names) {
    // The views cover whole string literals, so data() ends in a null character.
    if (known == outcome) return text.data();
  }
  return "fill";
}

}  // namespace adnetwork
