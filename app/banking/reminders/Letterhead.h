// What the letters of this folder (reminders, balance letters, interest
// notes) share: their masks' fields, the sender's block with the filing
// number beside it, and the own company's texts that fill that block.
#pragma once

#include "base/masks/TMaskFile.h"

#include <vector>

class TBiz;

namespace reminders {

// The own company's name and address at the top left, the filing number at
// the top right.
void AddSenderFields(std::vector<TMaskField>& fields);

// The own company's name and address into the letter.
void SetSenderTexts(TBiz& letter);

} // namespace reminders
