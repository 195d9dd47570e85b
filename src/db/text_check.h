#pragma once

#include <QString>

#include <optional>

namespace scanwright {

// Checks of what the user typed into the editors, before any of it reaches a table.

// A slot named by a number field (channel, record or bank), or the reason it names none.
struct SlotChoice {
    std::optional<int> slot;
    QString refusal; // plain words for the user when there is no slot
};

// The slot that 'typed' names when it is a whole number from 1 to 'last', written in decimal digits
// with spaces allowed around them ("007" names 7). Anything else names no slot: letters, signs,
// fractions, 0 and numbers above 'last'. 'noun' names the kind of number ("channel", "record",
// "bank") in the refusal. A field that is empty or only spaces also names no slot, with no refusal:
// the editors then quietly do nothing.
SlotChoice typedSlot(const QString& typed, const QString& noun, int last);

// The channel slot a channel field names (typedChannel's forms, "0" being channel 1000), or the reason it
// names none; an empty field names none with no refusal, as typedSlot does.
SlotChoice typedChannelSlot(const QString& typed);

// Why 'text' cannot go into a data file, naming the field and the character, or nothing when it
// can. The files have no escape for a double quote (it would end the text early when read back)
// and hold one byte per character, so only the characters of Latin-1 fit.
std::optional<QString> unstorableText(const QString& text, const QString& fieldName);

// `text` in characters the data files hold, for text that comes from other programs: a double quote
// becomes an apostrophe (as the channel file writes one), a control character (a tab, a line break)
// a space, and a character outside Latin-1 its unaccented letter or plain form where it has one
// ("Ł" L, "ć" c, an en dash a hyphen, "™" TM) and "?" otherwise.
QString storableText(QStringView text);

} // namespace scanwright
