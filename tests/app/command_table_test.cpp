/*
 * Checks the command table's rules: an unknown id throws, a second row for one id is refused, and
 * a command whose update rule disables it does not run.
 */
#include "command_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Builds a row from an id, with the handler and the update rule left empty when not given.
CommandRow Row(int id, std::function<void()> handler = {}, std::function<CommandState()> update = {}) {
  CommandRow row;
  row.id = id;
  row.handler = std::move(handler);
  row.update = std::move(update);
  return row;
}

TEST(CommandTable, AnIdWithoutARowOrWithTwoIsAnError) {
  QObject owner;
  CCommandTable table(&owner);
  int runs = 0;
  table.Add(Row(
      1, [&runs] { ++runs; },
      [] {
        return CommandState{true, true};
      }));
  EXPECT_THROW(table.Action(2), std::out_of_range);
  EXPECT_THROW(table.Run(2), std::out_of_range);
  // A second row for id 1 is refused even though it carries no handler.
  EXPECT_THROW(table.Add(Row(1)), std::logic_error);
  EXPECT_TRUE(table.Run(1));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(table.Action(1)->isChecked()) << "the update rule decides the mark, not the click";
}

TEST(CommandTable, ADisabledCommandDoesNotRun) {
  QObject owner;
  CCommandTable table(&owner);
  int runs = 0;
  bool enabled = false;
  table.Add(Row(
      7, [&runs] { ++runs; },
      [&enabled] {
        return CommandState{enabled, {}};
      }));
  // While the update rule reports enabled as false, Run returns false and runs stays 0.
  EXPECT_FALSE(table.Run(7));
  enabled = true;
  EXPECT_TRUE(table.Run(7));
  EXPECT_EQ(runs, 1);
}

}  // namespace
