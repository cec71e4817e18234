#pragma once

#include <memory>
#include <string>
#include <vector>

namespace player {

class Object;

// One loaded screen: its name and its root objects, in tree order. The survivors of screen loads
// live in a screen of their own. Only the scene and an object moving itself hold a screen that
// they may change; everyone else sees it const.
class Screen {
 public:
  explicit Screen(std::string name);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

  // Last among the roots.
  void add_root(std::unique_ptr<Object> root);
  // The root leaves the screen, which no longer owns it.
  std::unique_ptr<Object> take_root(const Object& root);
  void clear();

 private:
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace player
