// The desktop around the program: the program's entry and the player's start-up (folders, disc
// search, the log), message boxes, the disc choosers and the folder opener.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zo2zori {

struct GameTable;

// The program's entry (main): registers the game, chooses the road (a direct run, or a player's
// start with the launcher or straight into the game) and ends the process with the run's status.
// Returns only when a player's game start found no disc image (0).
int ProgramMain(const GameTable& game, int argc, char** argv);
// Does nothing; main calls it so that the processor check (cpu_check.cpp), which runs before
// main, is always linked in.
void KeepProcessorCheck();

// ---- message boxes ----

enum class MessageBoxKind { kInformation, kWarning };
// Shows a box on the screen and returns once the player has closed it; false when no box could
// be shown (no display to open).
using MessageBoxFunction = bool (*)(MessageBoxKind kind, const std::string& title, const std::string& text);
// A box with an OK button and no parent window (SDL's simple message box). Where none can be
// shown, the title and text go to the player's standard error instead, as "[port] title: text".
void ShowMessageBox(MessageBoxKind kind, const std::string& title, const std::string& text);
// The box alone: false, and nothing written, when it could not be shown.
bool ShowMessageBoxOnScreen(MessageBoxKind kind, const std::string& title, const std::string& text);
// Replaces how boxes are shown (tests record them); null restores the default.
void SetMessageBoxFunction(MessageBoxFunction function);
// Writes text to the player's standard error: the one the program was started with, which LogTo
// keeps before it moves the streams into the log (standard error itself until then).
void WriteToPlayer(const std::string& text);

// ---- the player's start-up ----

// The program file, its folder and the data folder (settings, log, memory card): the program's
// folder, or <XDG_DATA_HOME or HOME/.local/share>/<data_folder> under an AppImage or when the
// program's folder is not writable (created when missing).
void ResolvePlayerPaths(const std::string& data_folder, std::filesystem::path* exe,
                        std::filesystem::path* program_dir, std::filesystem::path* data_dir);
// True when the image opens as a disc and carries the game's boot executable (the game identity
// names it and its digest); why receives the reason of a refusal.
bool IsGameDisc(const std::string& image, std::string* why);
// An image the disc search tried and IsGameDisc refused, with its reason.
struct RefusedImage {
  std::string path;
  std::string why;
};
// The first image in the data folder, then the program's folder, then the AppImage's folder
// that IsGameDisc accepts; empty when none does. The images refused on the way go into refused
// (when given), in the order they were tried.
std::string FindDiscBeside(const std::filesystem::path& data_dir, const std::filesystem::path& program_dir,
                           std::vector<RefusedImage>* refused = nullptr);
// Moves an existing log aside (<stem>.prev.log) and makes a new one standard output and error;
// false when the log could not be opened (the streams then stay where they were). With
// `after_another`, the log there is another program's, which is still writing it: it is neither
// moved nor emptied, and the lines go after its own (each writer's lines always go to the log's
// end). Something other than a regular file left under the name (a FIFO, a device) is not opened
// for the log, without waiting on it, nor is a symbolic link followed, nor a file with other names
// (a hard link) emptied or written: what they lead to stays untouched, and a line on standard
// error says so ("[port] <path> is not a regular file: ...", "... is a symbolic link: ..." or
// "... has other names: ..."). Each is moved aside as an old log would be when it can be, and
// then a new log is opened. The standard error the program had is kept for WriteToPlayer.
bool LogTo(const std::string& log_path, bool after_another = false);
// Once a write to the log has failed, why the log is incomplete: "the disk is full", "it reached
// the largest file size allowed" or "a write to it failed"; empty while the log has every line
// (and when no log was opened).
std::string LogIncomplete();
// The start-up chooser for the game named so ("Karvath 2 (KRVX-31907)"): zenity, else kdialog,
// through the shell; the chosen path, or empty (with a box saying where to put an image when
// neither tool can be started).
std::string StartupChooseDisc(const std::string& game);

// ---- the launcher's desktop services ----

// Runs a tool with an argument vector (no shell), its standard output read to the end. False
// when it could not be run (not installed: it exited with 127); otherwise *answer is its output
// without trailing line ends when it exited with 0, and empty when it did not.
bool RunTool(const std::vector<std::string>& argv, std::string* answer);
// Asks for a disc image with zenity, else kdialog; empty when cancelled or no tool is installed.
std::string BrowseForDisc(const std::string& title);
// Creates the folder and opens it in the desktop's file manager (xdg-open, given the folder as an
// absolute path); true when started.
bool OpenFolderWithOs(const std::string& folder);

}  // namespace zo2zori
