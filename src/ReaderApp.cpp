/*
 * Gathers the app's parts into the one definition a host takes. The list of data files is asked
 * for at once, while the designs function is handed over uncalled.
 */
#include "ReaderApp.hpp"

#include "app/App.hpp"
#include "genesis_app_settings.hpp"

namespace genesis {

host::AppDefinition reader_app() {
  host::AppDefinition app;
  app.designs = app::designs;
  app.register_controllers = app::register_controllers;
  app.reset_state = app::reset_state;
  app.state = app::state;
  app.open_data = app::open_data;
  app.marks = app::marks;
  app.dark_look = app::dark_look;
  app.first_screen = app::first_screen;
  app.data_folder = app::data_folder;
  app.data_files = app::data_files();
  app.identifier = std::string(app::settings::app_identifier);
  return app;
}

}  // namespace genesis
