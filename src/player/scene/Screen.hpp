#pragma once

#include <memory>
#include <string>
#include <vector>

namespace player {

class Object;

// One loaded screen: its name and its root objects, in tree order. The survivors of screen loads
// live in a screen of their own.
class Screen {
 public:
  explicit Screen(std::string name);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

 private:
  friend class Object;
  friend class Player;

  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace player
