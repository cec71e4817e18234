#pragma once
// Maps the controller class names written in the design data to factories. The player knows the
// app only through this.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace player {

class Controller;

class ControllerRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Controller>()>;

  void add(std::string name, Factory factory);
  template <class C>
  void add(std::string name) {
    add(std::move(name), [] { return std::make_unique<C>(); });
  }
  [[nodiscard]] bool knows(std::string_view name) const;
  [[nodiscard]] std::unique_ptr<Controller> make(std::string_view name) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace player
