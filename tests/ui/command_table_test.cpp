#include "ui/command_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const char* Name(const Command& command)
{
    return command.label ? command.label : command.toolText;
}

// Each command answers to its own window id, which no window of the frame shares, and every
// menu item and tool does something.
TEST(CommandTableTest, EachCommandHasItsOwnIdAndEveryItemOrToolRuns)
{
    std::set<int> ids;
    for (const Command& command : Commands()) {
        SCOPED_TRACE(Name(command));
        EXPECT_TRUE(ids.insert(command.id).second);
        EXPECT_EQ(static_cast<bool>(command.run), command.spot != MenuSpot::Submenu);
        EXPECT_TRUE(command.label || command.toolText);
        EXPECT_EQ(FindCommand(command.id), &command);
    }
    for (int window : {CommandId::ToolBar, CommandId::StatusBar, CommandId::Notebook,
                       CommandId::TerrainPalette, CommandId::UnitPalette, CommandId::ExtraPalette,
                       CommandId::StartTimer, CommandId::PlayTimer}) {
        EXPECT_EQ(FindCommand(window), nullptr) << window;
        EXPECT_EQ(ids.count(window), 0u) << window;
    }
}

} // namespace
