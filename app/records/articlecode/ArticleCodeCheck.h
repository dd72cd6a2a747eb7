// The code check of a new article, by the SYSTEM setting "prekodmod": a code
// of the numbering prefix alone, or the prefix with digits that name an
// article stored already, becomes the next free code of the prefix; the
// prefix with digits no article has is a whole code, kept as typed. A code
// with more than the prefix is, by the
// setting, kept (0), kept when the user ignores the warning (1) or refused
// (2). Without a group length (SYSTEM "prekod" 0) every code stands as typed.
#pragma once

class TTopFile;

// True when the code (perhaps renumbered) may be stored. Raises
// EBorvikaException when the prefix has no number left.
bool CheckNewArticleCode(char (&code)[8], TTopFile& articles);
// The code numbered on by its group when there is a group length and it is
// no new whole code; true when it was. Raises as NextArticleCode.
bool RenumberArticleCode(char (&code)[8], TTopFile& articles);
