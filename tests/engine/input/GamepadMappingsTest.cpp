// The player's own gamepad mappings, in the gamecontrollerdb.txt format that SDL reads.
#include <gtest/gtest.h>

#include "engine/input/SdlInputSource.h"
#include "support/TempDir.h"

using namespace gh;

TEST(GamepadMappings, ThePlayersFileIsReadAndAMissingOneIsNoFault) {
  test::TempDir dir;
  // Three lines, two mappings: the comment line does not count. SDL skips entries for other
  // platforms, so the expected two is the count of a Linux run.
  const auto file = dir.write("gamecontrollerdb.txt",
                              "# two pads this player owns\n"
                              "03000000aaaa0000bbbb000000000000,Garage Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,"
                              "platform:Linux,\n"
                              "03000000cccc0000dddd000000000000,Shed Stick,a:b1,b:b0,leftx:a0,lefty:a1,platform:Linux,\n");
  const InputMap map;
  {
    // This source ends with its block, before the one with the missing file is made.
    SdlInputSource pads(map, file);
    EXPECT_EQ(pads.userMappingsAdded(), 2);
  }
  SdlInputSource none(map, dir.path() / "no-such-file.txt");
  EXPECT_EQ(none.userMappingsAdded(), 0);
}
