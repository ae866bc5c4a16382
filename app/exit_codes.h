#pragma once

namespace app {

// How `keno` ends; scripts and tests tell the cases apart by these.
enum ExitCode {
  kExitDone = 0,
  kExitNoDisplay = 1,
  kExitUsage = 2,             // a bad command line or a malformed script line
  kExitScriptFailed = 3,      // a script's condition did not come true
  kExitSaveFolderInUse = 4,   // another running game holds the save folder
  kExitSaveFileUnusable = 5,  // savedata.ini is there but cannot be read; left alone
  kExitProgressNotSaved = 6,  // the last saves failed even at exit
};

}  // namespace app
