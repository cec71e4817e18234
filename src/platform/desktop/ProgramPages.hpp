#pragma once
// The program's own read-only pages: its code, and the fonts, book and design data built into it.
// The kernel keeps every page a process once touched mapped into it (and the pages around each, read
// in ahead), so start-up's code and the data parsed at start stay counted as the program's memory
// long after they were last used. They are copies of the program's file, never written, so they
// can be let go: a page used again is read back from the file (from the page cache, as a rule).

namespace desktop {

class ProgramPages {
 public:
  // Unmaps the resident read-only pages of the program's file from this process; the pages the next
  // frames use come back as they are touched. Writable data, relocated or not, is left alone.
  // Answers the bytes of the ranges let go (0 where the system has no such call).
  static unsigned long let_go_of_read_only();
};

}  // namespace desktop
