// The table bhobk as book files hold it: two leading columns the program does not read, the
// columns it reads by position, and an index on vkey. The program opens books and never
// makes one; the build lays an empty book with this table, and the tests write theirs.
#pragma once

#include <string_view>

inline constexpr std::string_view BOOK_TABLE =
    "create table bhobk (id integer primary key, vkey integer, vmove integer, vscore integer, vwin integer, "
    "vdraw integer, vlost integer, vvalid integer, vmemo text, vindex integer);"
    "create index bhobk_vkey on bhobk (vkey)";
