// The groups of files the generator writes into the program folder.
#pragma once

class AssetWriter;

void WritePieceSets(const AssetWriter& out);     // img/piece
void WriteTextures(const AssetWriter& out);      // img/board, img/view
void WriteMarks(const AssetWriter& out);         // img/misc, img/timer, img/logo
void WritePortraits(const AssetWriter& out);     // img/arena
void WriteToolbarIcons(const AssetWriter& out);  // img/icons/cmd_*
void WritePageIcons(const AssetWriter& out);     // img/icons: settings pages, panes, the program
void WriteSounds(const AssetWriter& out);        // snd
