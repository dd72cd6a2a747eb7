// The settlements of a postal code in the postal-code file IRSZAM (program
// folder): the partner card, its site dialog and the mailing-address window
// fill the city from the code typed, and offer the list when one code
// serves several settlements.
#pragma once

#include <QStringList>

class TTopFile;

// The towns stored under the code, in stored order; none for an empty or
// unknown code.
QStringList TownsOfPostalCode(TTopFile& postalCodes, const QString& code);
