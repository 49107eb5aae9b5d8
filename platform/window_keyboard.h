#pragma once
// The keyboard habits of a Qt desktop program, given to every window once by the window
// registry, so that no window has to build them itself:
// - Alt with a letter or a digit never types into a box or a grid (it reaches a mnemonic
//   or nothing);
// - the menus and the push buttons get mnemonics on letters that are still free, their
//   captions otherwise unchanged; F10, or Alt alone, takes the keyboard to the menu bar;
// - Esc that the focused control leaves unused does what the window's "Quitter" does (or
//   its close box, where "Quitter" is locked or missing);
// - Tab enters a group of option buttons on the checked one, and the arrows move the
//   check with the focus;
// - the focus is shown from the window's first paint, also on controls that draw no mark
//   of their own (a caption that acts as a button, an empty list).
#include <QString>

class QWidget;

namespace vt {

// All the habits below, for one window (the Alt guard is installed for the whole program
// the first time).
void applyKeyboardHabits(QWidget* window);

// The caption as the user sees it: without the mnemonic's "&" ("&&" stands for "&").
QString visibleCaption(const QString& caption);
// The caption with a mnemonic on its first free letter (word starts first), the letter
// added to `used`; a caption that has a mnemonic already keeps it and reserves its letter;
// a caption without a free letter stays as it is.
QString withMnemonic(const QString& caption, QString& used);

// A window whose "Quitter" ends the program (a main window, the background) keeps Esc for
// its own controls: Esc never ends the program.
void keepEscape(QWidget* window);

void installAltLetterGuard();
void giveMnemonics(QWidget* window);
void enterMenuBarOnF10(QWidget* window);
void leaveOnEscape(QWidget* window);
void keepTabOnCheckedOption(QWidget* window);
void showFocusFromStart(QWidget* window);

} // namespace vt
