/*
 * Runs scans: it starts the scanner library, lists its devices and moves pages from a worker
 * thread to the window thread. Acquire settles the device, copies the settings and runs a
 * TScanTransfer under the progress form. The worker opens the device, sets its options and reads
 * frame after frame, which ScanPageImage turns into pictures. Errors do not cross the threads as
 * thrown exceptions; they are stored in a TScanOutcome, which Acquire examines after the run.
 * Scanners on the same library share one session count, so the library is started by the first and
 * ended by the last.
 */
#include "base/scanner/Scanner.h"

#include "base/containers/SmallDialogs.h"
#include "base/containers/TXThread.h"
#include "base/containers/TfrmThread.h"
#include "base/scanner/SaneLibrary.h"
#include "base/scanner/ScanPage.h"

#include <QHash>
#include <QVariant>

#include <exception>
#include <functional>

namespace {

// Started sessions per library: the library is started once however many
// scanners use it, and ended with the last.
QHash<const TSaneApi*, int>& ScannerSessions()
{
    static QHash<const TSaneApi*, int> sessions;
    return sessions;
}

// The phrases are fragments that ScanBrokenOff sets after a colon, hence the lower case and the
// missing full stop. Any status not listed gets the general text about data exchange.
QString ScanStatusText(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_UNSUPPORTED:
        return QStringLiteral("a művelet nem támogatott");
    case SANE_STATUS_CANCELLED:
        return QStringLiteral("a műveletet megszakították");
    case SANE_STATUS_DEVICE_BUSY:
        return QStringLiteral("az eszköz foglalt");
    case SANE_STATUS_INVAL:
        return QStringLiteral("érvénytelen beállítás");
    case SANE_STATUS_JAMMED:
        return QStringLiteral("papírelakadás a lapadagolóban");
    case SANE_STATUS_NO_DOCS:
        return QStringLiteral("a lapadagoló üres");
    case SANE_STATUS_COVER_OPEN:
        return QStringLiteral("az eszköz fedele nyitva van");
    case SANE_STATUS_NO_MEM:
        return QStringLiteral("nincs elég memória");
    case SANE_STATUS_ACCESS_DENIED:
        return QStringLiteral("az eszköz használata nem engedélyezett");
    default:
        return QStringLiteral("hiba az eszközzel való adatcserében");
    }
}

// The broken-off run: the page it stopped at and what came before.
std::exception_ptr ScanBrokenOff(int page, const QString& reason)
{
    // A break at page 3 names page 3 and adds that the 2 pages before it were read; at page 1
    // there is nothing to add.
    QString text = QStringLiteral("A digitalizálás a(z) %1. oldalnál megszakadt: %2.").arg(page).arg(reason);
    if (page > 1)
        text += QStringLiteral(" Az előző %1 oldal beolvasása sikerült.").arg(page - 1);
    // Wrapped instead of thrown, because it is made on the worker and rethrown by Acquire on the
    // calling thread.
    return std::make_exception_ptr(EScannerException(text));
}

struct TScanSettings {
    QByteArray Device;
    TScanPixelType PixelType = TScanPixelType::Grey;
    int Resolution = 0;
    int Brightness = 0;
    int Contrast = 0;
    bool Duplex = false;
};

// What a run ended with, read once its worker has gone.
struct TScanOutcome {
    // Set when the user's stop ended the run; it is not an error, and Acquire answers false for
    // it.
    bool Stopped = false;
    std::exception_ptr Failure;
};

// An open device and its options, found by their names.
class TScanDevice {
public:
    TScanDevice(const TSaneApi* api, SANE_Handle handle) : api_(api), handle_(handle) {}

    // The option of the name the device offers for setting now; none
    // without one.
    const SANE_Option_Descriptor* Settable(const char* name, SANE_Int& index) const
    {
        // Option 0 holds the number of options, so the search begins at 1 and ends at the first
        // index without a descriptor.
        for (SANE_Int i = 1;; ++i) {
            const SANE_Option_Descriptor* option = api_->get_option_descriptor(handle_, i);
            if (!option)
                return nullptr;
            if (option->name && qstrcmp(option->name, name) == 0) {
                index = i;
                // An option can exist and still be inactive or read-only under the current
                // settings; it then counts as not offered.
                const bool settable = SANE_OPTION_IS_ACTIVE(option->cap) && SANE_OPTION_IS_SETTABLE(option->cap);
                return settable ? option : nullptr;
            }
        }
    }

    QStringList Choices(const char* name) const
    {
        SANE_Int index = 0;
        const SANE_Option_Descriptor* option = Settable(name, index);
        QStringList choices;
        // The constraint is a union, so its type must be checked before string_list is read. The
        // list ends with a null pointer.
        if (option && option->type == SANE_TYPE_STRING && option->constraint_type == SANE_CONSTRAINT_STRING_LIST)
            for (const SANE_String_Const* choice = option->constraint.string_list; *choice; ++choice)
                choices.append(QString::fromUtf8(*choice));
        return choices;
    }

    // One of the option's own choices; anything else is left to the device.
    void SetChoice(const char* name, const QString& value)
    {
        SANE_Int index = 0;
        const SANE_Option_Descriptor* option = Settable(name, index);
        if (!option || !Choices(name).contains(value) || option->size <= 0)
            return;
        QByteArray buffer = value.toUtf8();
        // An option's size includes the closing zero, so a size of 8 takes at most 7 bytes of
        // UTF-8.
        if (buffer.size() >= option->size)
            return;
        // Padded to the option's full size, because the call passes no length and the device may
        // use all of it.
        buffer.resize(option->size, '\0');
        // The result is not examined here; where it matters, for the paper source, SetUp reads the
        // value back.
        api_->control_option(handle_, index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
    }

    // A whole number, as an integer or a fixed-point value by the option's
    // type; a device refusing it keeps its own.
    void SetNumber(const char* name, int value)
    {
        SANE_Int index = 0;
        const SANE_Option_Descriptor* option = Settable(name, index);
        // Only options of exactly one word are set; one holding an array of numbers would read
        // beyond the single word passed.
        if (!option || option->size != SANE_Int(sizeof(SANE_Word)))
            return;
        // SANE fixed-point values carry 16 fraction bits, so 300 is sent as 300 for an integer
        // option and as 300 * 65536 = 19660800 for a fixed-point one.
        SANE_Word word;
        if (option->type == SANE_TYPE_INT)
            word = value;
        else if (option->type == SANE_TYPE_FIXED)
            word = SANE_FIX(value);
        else
            return;
        api_->control_option(handle_, index, SANE_ACTION_SET_VALUE, &word, nullptr);
    }

private:
    const TSaneApi* api_;
    SANE_Handle handle_;
};

// The worker of one run: opens the device, sets it up and reads its pages
// until its feeder is empty (one page without a feeder), handing each to
// the window thread.
class TScanTransfer : public TXThread {
public:
    TScanTransfer(const TSaneApi* api, TScanSettings settings, std::function<void(const QImage&)> deliver,
                  TScanOutcome& outcome)
        : api_(api), settings_(std::move(settings)), deliver_(std::move(deliver)), outcome_(outcome)
    {
    }

protected:
    void DoWork() override
    {
        SANE_Handle handle = nullptr;
        // A good status with a null handle counts as a failure too. Nothing was opened, so this
        // exit skips cancel and close.
        if (api_->open(settings_.Device.constData(), &handle) != SANE_STATUS_GOOD || !handle) {
            outcome_.Failure =
                std::make_exception_ptr(EScannerException(QStringLiteral("A kiválasztott adatforrást nem lehet megnyitni!")));
            return;
        }
        const bool feeder = SetUp(handle);
        // ReadPage is evaluated before feeder, so one page is tried in any case; without a feeder
        // the loop ends there.
        for (int page = 1; ReadPage(handle, page, feeder) && feeder; ++page) {
        }
        // SANE wants a cancel after the last frame even when all went well, so each way out of the
        // loop passes here before the close.
        api_->cancel(handle);
        api_->close(handle);
    }

private:
    // True when the run takes the pages of a feeder.
    bool SetUp(SANE_Handle handle)
    {
        TScanDevice device(api_, handle);
        const QString feeder = FeederSource(device.Choices(SANE_NAME_SCAN_SOURCE), settings_.Duplex);
        if (!feeder.isEmpty())
            device.SetChoice(SANE_NAME_SCAN_SOURCE, feeder);
        // Indexed by the value of TScanPixelType, so the order must match the enum: BlackWhite 0,
        // Grey 1, Colour 2.
        static const QString modes[] = {QString::fromLatin1(SANE_VALUE_SCAN_MODE_LINEART),
                                        QString::fromLatin1(SANE_VALUE_SCAN_MODE_GRAY),
                                        QString::fromLatin1(SANE_VALUE_SCAN_MODE_COLOR)};
        // Each of these calls looks its option up afresh, because setting one option can activate
        // or deactivate others.
        device.SetChoice(SANE_NAME_SCAN_MODE, modes[int(settings_.PixelType)]);
        device.SetNumber(SANE_NAME_SCAN_RESOLUTION, settings_.Resolution);
        device.SetNumber(SANE_NAME_BRIGHTNESS, settings_.Brightness);
        device.SetNumber(SANE_NAME_CONTRAST, settings_.Contrast);
        // Only a feeder that was taken gives more than one page: a flatbed
        // would scan the same page again and again.
        SANE_Int index = 0;
        const SANE_Option_Descriptor* source = device.Settable(SANE_NAME_SCAN_SOURCE, index);
        if (feeder.isEmpty() || !source || source->size <= 0)
            return false;
        // The source is read back because SetChoice reports nothing. Unless the device confirms
        // the feeder's name, the run is held to one page.
        QByteArray current(source->size, '\0');
        if (api_->control_option(handle, index, SANE_ACTION_GET_VALUE, current.data(), nullptr) != SANE_STATUS_GOOD)
            return false;
        return QString::fromUtf8(current.constData()) == feeder;
    }

    // One page read and handed over; false when the run ends with it.
    bool ReadPage(SANE_Handle handle, int page, bool feeder)
    {
        // Checked before the device is started, so a stop between two pages does not draw in
        // another sheet.
        if (Terminated()) {
            outcome_.Stopped = true;
            return false;
        }
        SetActionText(QStringLiteral("%1. oldal").arg(page));
        QList<TScanFrame> frames;
        // Each start begins one frame. A device that sends red, green and blue separately goes
        // round three times, and last_frame ends the page.
        for (;;) {
            const SANE_Status started = api_->start(handle);
            // An empty feeder is the normal end only after at least one page and between pages. On
            // page 1, or in the middle of a page's frames, it is reported as a failure.
            if (started == SANE_STATUS_NO_DOCS && feeder && page > 1 && frames.isEmpty())
                return false;
            if (started != SANE_STATUS_GOOD) {
                Fail(page, started);
                return false;
            }
            TScanFrame frame;
            // Asked after start, since SANE gives only estimates before it.
            if (api_->get_parameters(handle, &frame.Parameters) != SANE_STATUS_GOOD) {
                Fail(page, SANE_STATUS_IO_ERROR);
                return false;
            }
            if (!ReadFrame(handle, page, frame.Bytes))
                return false;
            // Taken before the frame is moved into the list, so the moved-from object is not read.
            const bool last = frame.Parameters.last_frame;
            frames.append(std::move(frame));
            if (last)
                break;
        }
        const QImage image = ScanPageImage(frames);
        if (image.isNull()) {
            outcome_.Failure = ScanBrokenOff(page, QStringLiteral("a képolvasó ismeretlen formátumú képet küldött"));
            return false;
        }
        // The lambda borrows image by reference and may write Failure, which is read right after.
        // This relies on Synchronize returning only when the lambda has finished.
        Synchronize([this, &image] {
            try {
                deliver_(image);
            } catch (...) {
                // Kept for Acquire to rethrow, so an exception of the page's receiver reaches the
                // caller with its own type.
                outcome_.Failure = std::current_exception();
            }
        });
        return !outcome_.Failure;
    }

    bool ReadFrame(SANE_Handle handle, int page, QByteArray& bytes)
    {
        SANE_Byte buffer[65536];
        for (;;) {
            // Looked at before every read, so a stop takes effect after at most one more block.
            if (Terminated()) {
                outcome_.Stopped = true;
                return false;
            }
            SANE_Int length = 0;
            const SANE_Status status = api_->read(handle, buffer, SANE_Int(sizeof buffer), &length);
            // End of data is how a frame finishes normally; only then are the bytes complete and
            // the answer true.
            if (status == SANE_STATUS_EOF)
                return true;
            if (status != SANE_STATUS_GOOD) {
                Fail(page, status);
                return false;
            }
            // A read may return less than the buffer holds, so only the reported length is added;
            // a good read of zero bytes just goes round again.
            bytes.append(reinterpret_cast<const char*>(buffer), length);
        }
    }

    void Fail(int page, SANE_Status status)
    {
        // A cancelled status is the user's stop only if a stop was asked for; a cancel that began
        // at the device is reported as a broken-off run.
        if (status == SANE_STATUS_CANCELLED && Terminated())
            outcome_.Stopped = true;
        else
            outcome_.Failure = ScanBrokenOff(page, ScanStatusText(status));
    }

    const TSaneApi* api_;
    const TScanSettings settings_;
    const std::function<void(const QImage&)> deliver_;
    // Belongs to Acquire's stack frame, so the worker must not touch it after ExecuteToEnd
    // returns.
    TScanOutcome& outcome_;
};

} // namespace

TCustomScanner::TCustomScanner(const TSaneApi* api, QWidget* owner)
    : api_(api), owner_(owner)
{
}

TCustomScanner::~TCustomScanner()
{
    // A scanner that never started the library must not lower the count. With two started scanners
    // the first destructor takes it from 2 to 1 and the second to 0, which ends the library.
    if (initialised_ && --ScannerSessions()[api_] == 0) {
        ScannerSessions().remove(api_);
        api_->exit();
    }
}

bool TCustomScanner::Available()
{
    if (!initTried_) {
        // Set before the attempt, so a failed start is remembered and not repeated by this object.
        initTried_ = true;
        // Creates a zero entry when there is none. The failure branch therefore removes only an
        // entry still at zero, as a count above zero makes the start succeed without another init.
        int& sessions = ScannerSessions()[api_];
        SANE_Int version = 0;
        initialised_ = api_ && (sessions > 0 || api_->init(&version, nullptr) == SANE_STATUS_GOOD);
        if (initialised_)
            ++sessions;
        else
            ScannerSessions().remove(api_);
    }
    return initialised_;
}

const QStringList& TCustomScanner::Sources()
{
    if (!sourcesRead_ && Available()) {
        // Also set before the query: if it fails, the list stays empty for the life of this
        // object.
        sourcesRead_ = true;
        const SANE_Device** devices = nullptr;
        // SANE_FALSE asks for network devices as well as local ones. The names are copied, since
        // the null-terminated list belongs to the library.
        if (api_->get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices)
            for (const SANE_Device** device = devices; *device; ++device)
                sources_.append(QString::fromUtf8((*device)->name));
    }
    return sources_;
}

void TCustomScanner::SelectSource(int id)
{
    // The id is stored even when it is out of the list; Acquire checks the range again before
    // using it.
    SourceId = id;
    SourceName = id >= 0 && id < Sources().size() ? Sources().at(id).trimmed() : QString();
}

bool TCustomScanner::ChooseSource()
{
    if (Sources().isEmpty())
        return false;
    // Each id is the name's position in Sources(), which is what SelectSource expects back.
    QList<QVariant> ids;
    for (int id = 0; id < Sources().size(); ++id)
        ids.append(id);
    QString caption;
    QVariant chosen;
    if (!SelectFromList(Sources(), ids, caption, chosen, QStringLiteral("Válassza ki a képolvasót:")))
        return false;
    SelectSource(chosen.toInt());
    return true;
}

bool TCustomScanner::Acquire(TScanPixelType pixelType, int resolution)
{
    if (!Available())
        return true;
    if (SourceId < 0 || SourceId >= Sources().size()) {
        // Clears an unusable id first, so closing the chooser leaves no source and no name behind.
        SelectSource(NoSource);
        if (!ChooseSource())
            return true;
    }
    TScanSettings settings;
    settings.Device = Sources().at(SourceId).toUtf8();
    settings.PixelType = pixelType;
    settings.Resolution = resolution;
    settings.Brightness = Brightness;
    settings.Contrast = Contrast;
    settings.Duplex = Duplex;
    TScanOutcome outcome;
    // Runs on the window thread through Synchronize. Without a receiver the page is dropped and
    // the run goes on.
    const auto deliver = [this](const QImage& page) {
        if (OnNewPage)
            OnNewPage(this, page);
    };
    TfrmThread form(owner_);
    form.SetTitle(QStringLiteral("Digitalizálás"));
    form.ExecuteToEnd(new TScanTransfer(api_, std::move(settings), deliver, outcome));
    // A failure outranks a stop. Both are read only here, after the run has ended.
    if (outcome.Failure)
        std::rethrow_exception(outcome.Failure);
    return !outcome.Stopped;
}

TScanner::TScanner(QWidget* owner)
    : TCustomScanner(SystemSaneApi(), owner)
{
}

QString FeederSource(const QStringList& sources, bool duplex)
{
    const auto named = [](const QString& source, const char* word) {
        // Names are matched by part and without regard to case, so "Automatic Document Feeder" and
        // "ADF Front" both count as feeders.
        return source.contains(QLatin1String(word), Qt::CaseInsensitive);
    };
    QStringList feeders;
    for (const QString& source : sources)
        if (named(source, "adf") || named(source, "feeder") || named(source, "duplex"))
            feeders.append(source);
    // From "Flatbed", "ADF Front" and "ADF Duplex", duplex picks "ADF Duplex" and single-sided
    // picks "ADF Front".
    for (const QString& feeder : std::as_const(feeders))
        if (named(feeder, "duplex") == duplex)
            return feeder;
    // Reached when no feeder is of the wanted kind: "Flatbed" and "ADF Duplex" without duplex
    // still give "ADF Duplex".
    return feeders.isEmpty() ? QString() : feeders.constFirst();
}
