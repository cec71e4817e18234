#include "app/appearance/loading.hpp"

#include "app/ads/AdsDemoScript.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace appearance {
namespace {

constexpr float hidden_x = 4000.0F;
constexpr int translucent_dot = 10;
constexpr float translucent_alpha = 210.0F / 255.0F;
constexpr float step_weight = 20.0F;  // a step adds this times the frame time to the hide counter

}  // namespace

void loading::on_create() {
  tempo = 0.0F;
  contador = 0.0F;
  framevalor = 0.0F;
  int dot = 0;
  for (float* level : levels()) *level = level_step * static_cast<float>(dot++);
  frame();
}

void loading::on_frame() {
  if (ads::AdsDemoScript::tempomuda != 1.0F) return;
  tempo = tempo + player().frame_time();
  if (tempo > framevalor) step();
  if (ads::AdsDemoScript::tempomuda == 0.0F && contador >= hide_at) {
    framevalor = 0.0F;
    tempo = 0.0F;
    contador = 0.0F;
  }
}

// Each level falls by one step and wraps to white below black, so the darkest dot moves one place
// forward. The hide counter grows with this frame's time only, which ties the time on screen to
// the frame rate.
void loading::step() {
  for (float* level : levels()) {
    *level = *level - level_step;
    if (*level < 0.0F) *level = 255.0F;
  }
  framevalor = tempo + step_seconds;
  frame();
  contador = contador + step_weight * player().frame_time();
  if (contador >= hide_at) {
    player().get("Panelloading").rect().set_local_position({hidden_x, 0.0F, 0.0F});
    ads::AdsDemoScript::tempomuda = 0.0F;
  }
}

void loading::frame() {
  int dot = 0;
  for (const float* level : levels()) {
    const float grey = *level / 255.0F;
    const float alpha = dot == translucent_dot ? translucent_alpha : 1.0F;
    player().get("cir" + player::number_text(dot)).get<player::Image>().set_color({grey, grey, grey, alpha});
    ++dot;
  }
}

std::array<float*, loading::dots> loading::levels() { return {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j, &k, &l}; }

}  // namespace appearance
