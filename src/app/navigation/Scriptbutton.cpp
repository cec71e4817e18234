/*
 * Gives the shared statics their start values; until then `maxcapitulo` is 0 and the chapter
 * buttons open nothing.
 */
#include "app/navigation/Scriptbutton.hpp"

#include "app/common/Survivor.hpp"
#include "app/navigation/buttonscap.hpp"

namespace navigation {

void Scriptbutton::on_load() { common::stay_alone(*this); }

void Scriptbutton::on_create() {
  buttoncapi2 = 0;
  versi = 0;
  buttonscap::maxcapitulo = 50;
}

}  // namespace navigation
