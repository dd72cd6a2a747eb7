// The transport list and the dangerous-goods summary of one freight
// summary: the collection runs as a worker thread under the progress form,
// then the sheets are written into a viewer that is shown.
#pragma once

#include <cstdint>

class QWidget;
class TF1Form;
class TTopMan;

namespace transport {

// The shown viewer, or nullptr when the run failed or was cancelled (the
// progress form told why).
TF1Form* RunTransportList(QWidget* owner, TTopMan& man, int32_t summary);
// Also nullptr, with the message told, when ERT unazonosit is blank: then
// nothing runs.
TF1Form* RunAdrSummary(QWidget* owner, TTopMan& man, int32_t summary);

} // namespace transport
