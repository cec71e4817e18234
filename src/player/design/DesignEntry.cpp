/*
 * Passes each read to the design function of the same name, adding the entry's stored file and
 * place, so that a value of the wrong type fails with both in its message.
 */
#include "player/design/DesignEntry.hpp"

namespace player {

void DesignEntry::only_keys(std::initializer_list<std::string_view> keys) const {
  design::only_keys(node_, keys, file_, where_);
}

std::string DesignEntry::string(std::string_view key) const { return design::string(value(key), file_, where_); }

float DesignEntry::number(std::string_view key) const { return design::number(value(key), file_, where_); }

bool DesignEntry::boolean(std::string_view key) const { return design::boolean(value(key), file_, where_); }

Color DesignEntry::color(std::string_view key) const { return design::color(value(key), file_, where_); }

}  // namespace player
