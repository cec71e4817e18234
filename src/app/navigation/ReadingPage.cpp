/*
 * Holds one pair of function pointers for the whole program and passes calls on through `page`,
 * which throws unless both are set, even if the one asked for is there.
 */
#include "app/navigation/ReadingPage.hpp"

#include <stdexcept>

namespace navigation::reading_page {
namespace {

Connection connected;

const Connection& page() {
  if (connected.rebuild == nullptr || connected.font_size == nullptr) {
    throw std::logic_error("the reading page is not connected to the navigation controllers");
  }
  return connected;
}

}  // namespace

void connect(Connection page) { connected = page; }

void rebuild() { page().rebuild(); }

std::int32_t font_size() { return page().font_size(); }

}  // namespace navigation::reading_page
