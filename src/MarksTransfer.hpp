#pragma once
// The reader's marks taken along, from the command line: exported as a marks file, or a marks
// file merged into the stored marks (see reader::MarkStore::merge). Each answers the program's
// exit status: 0 done, 1 refused or failed, with nothing stored changed. What went on is one
// line for the reader on the output stream; why it failed goes to the error stream.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace genesis {

class MarksTransfer {
 public:
  MarksTransfer(std::filesystem::path data_directory, std::ostream& out, std::ostream& err);

  // FILE "-" is standard output. The file is written whole or not at all.
  int export_to(const std::string& file);
  // FILE "-" is standard input.
  int import_from(const std::string& file);

 private:
  std::filesystem::path data_directory_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace genesis
