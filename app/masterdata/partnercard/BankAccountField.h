// The "Bankszámla:" field of the partner card and of its bank and
// paying-centre cards at a save: an account whose check digit fails is
// never stored, for the IBAN made of it would fail too.
#pragma once

class TSuperIO;

// True when the account of the field passes its check-digit test (an
// account beginning with a blank is not tested). Otherwise "Hibás
// bankszámlaszám" is said and the focus goes back to the field with its
// text kept; said once: not again when the field's own exit has just
// refused the account and kept the focus.
bool BankAccountAccepted(TSuperIO* field);
