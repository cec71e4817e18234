#pragma once
// The splash screen's progress: 12.5 percent per second of frame time, the app-open ad request
// at 80 percent, the home screen at 100.

#include <cstdint>
#include <string>

#include "player/Controller.hpp"

namespace ads {

class loadingOpenAd final : public player::Controller {
 public:
  void preset(std::string_view field, const player::FieldValue& value) override;
  void on_create() override;
  void on_frame() override;
  [[nodiscard]] std::vector<std::string_view> required_objects() const override { return {LoadingPercent, spinner}; }

  std::string LoadingPercent = "LoadingPercent";  // the label's object
  std::string spinner = "Spinner";                // the turning image's object
  float LoadPercent = 0.0F;
  std::int32_t AcionouAds = 0;
};

}  // namespace ads
