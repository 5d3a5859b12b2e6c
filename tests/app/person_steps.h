// How the window tests enter the person's moves and set up their games: through the board's
// clicks, the clipboard and the open dialog, as a person does.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <initializer_list>

#include "app_harness.h"
#include "command_ids.h"
#include "game_controller.h"
#include "main_frame.h"
#include "notation.h"
#include "xml_game_file.h"

// A click on the piece, then one on its target.
inline void PlayAsPerson(CGameController& controller, Move m) {
  controller.OnBoardClick(FromSquare(m));
  controller.OnBoardClick(ToSquare(m));
}

// Moves in ICCS, one after another.
inline void PlayAsPerson(CGameController& controller, std::initializer_list<const char*> moves) {
  for (const char* move : moves) PlayAsPerson(controller, MoveFromIccs(move));
}

// A position text, "<fen> [moves ...]", copied and pasted; false when the engine did not stop
// for it in time.
inline bool PasteAsPerson(AppHarness& h, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  h.app->Frame()->Commands().Run(ID_PASTE_FEN);
  return h.WaitForEngineThread();
}

// A file chosen in the open dialog; false when the engine did not stop for it in time.
inline bool OpenAsPerson(AppHarness& h, const QString& path) {
  h.seams.openNames.push_back(path);
  h.app->Frame()->Commands().Run(ID_FILE_OPEN);
  return h.WaitForEngineThread();
}

// A game saved as a file of the program folder and opened; false when it was not opened.
inline bool OpenAsPerson(AppHarness& h, const CGameChess& game) {
  const std::filesystem::path path = h.dir.Path() / "set up.xml";
  return SaveXmlGame(game, path) >= 0 && OpenAsPerson(h, QString::fromStdString(path.string()));
}
