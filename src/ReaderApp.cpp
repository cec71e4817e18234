#include "ReaderApp.hpp"

#include "app/App.hpp"

namespace genesis {

host::AppDefinition reader_app() {
  return {app::designs, app::register_controllers, app::reset_state, app::state, app::first_screen, app::data_folder};
}

}  // namespace genesis
