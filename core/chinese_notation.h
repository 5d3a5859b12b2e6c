// Chinese move notation in GBK: four two-byte words such as "炮二平五" or "马８进７".
#pragma once

#include <string>
#include <string_view>

#include "position.h"

// Name of a piece code in GBK, empty for codes that name no piece.
std::string_view PieceNameByCode(Piece code);
// Type named by a two-byte GBK name of either colour, NO_PIECE_TYPE for any other text.
PieceType PieceTypeByName(std::string_view name);
// File index of one side's file numeral, -1 when it is not one of that side's numerals.
int FileByNumeral(Color side, std::string_view numeral);
// Count 1-9 of one side's step numeral, 0 when it is not one of that side's numerals.
int StepsByNumeral(Color side, std::string_view numeral);
// "进" for red or "退" for black: the move goes toward higher ranks.
bool IsDirectionWord(int side, std::string_view word);

std::string MoveToChinese(const CPosition& pos, Move m);
Move ChineseToMove(const CPosition& pos, std::string_view text);
std::string PvToChinese(const CPosition& pos, std::string_view moves);
