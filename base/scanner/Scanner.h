// The scanner: lists the devices the scanner access library finds and
// brings the pages of one device into the program, each page to OnNewPage
// as a picture on the window thread. A device with a document feeder gives
// every page its feeder holds in one run; any other gives one page. The
// transfer runs on a worker thread under the progress form, whose "&Pardon"
// stops it after the pages already given. A setting the device does not
// offer is left to the device.
#pragma once

#include "base/core/Exceptions.h"

#include <QImage>
#include <QStringList>

#include <functional>

class QWidget;
struct TSaneApi;

// A device that cannot be opened, or a run the device or the page's
// receiver broke off (the pages before it stay given).
class EScannerException : public Exception {
public:
    using Exception::Exception;
};

// The colour modes of a scan.
enum class TScanPixelType { BlackWhite, Grey, Colour };

class TCustomScanner {
public:
    using TScannerNewPage = std::function<void(TCustomScanner* source, const QImage& page)>;

    // No source chosen: a scan asks for the device.
    static constexpr int NoSource = -1;

    // The scanner over the library's entry points; api is none when the
    // library is missing. The owner parents the device chooser and the
    // progress form.
    TCustomScanner(const TSaneApi* api, QWidget* owner);
    virtual ~TCustomScanner();
    TCustomScanner(const TCustomScanner&) = delete;
    TCustomScanner& operator=(const TCustomScanner&) = delete;

    // The library is there and started.
    bool Available();
    // The devices' names, each one's place its id; read once.
    const QStringList& Sources();
    // The source by its id; a name of none for an id out of the list.
    void SelectSource(int id);

    // A scan in the colour mode at the resolution (dots per inch). True
    // unless the run was stopped; with no device chosen nothing is scanned.
    // A device that cannot be opened or a broken-off run raises
    // EScannerException; an exception of OnNewPage ends the run and comes
    // back out of here.
    bool AcquireBW(int resolution) { return Acquire(TScanPixelType::BlackWhite, resolution); }
    bool AcquireGray(int resolution) { return Acquire(TScanPixelType::Grey, resolution); }
    bool AcquireColour(int resolution) { return Acquire(TScanPixelType::Colour, resolution); }

    // Scans both sides where the device's feeder can.
    bool Duplex = false;
    int SourceId = NoSource;
    QString SourceName;
    int Brightness = 0;
    int Contrast = 0;
    TScannerNewPage OnNewPage;

private:
    bool Acquire(TScanPixelType pixelType, int resolution);
    // The device chosen by the user; false when none was.
    bool ChooseSource();

    const TSaneApi* api_;
    QWidget* owner_;
    bool initTried_ = false;
    bool initialised_ = false;
    bool sourcesRead_ = false;
    QStringList sources_;
};

// The scanner over the system's scanner access library.
class TScanner : public TCustomScanner {
public:
    explicit TScanner(QWidget* owner = nullptr);
};

// The value of the device's source option a run from its feeder takes: the
// one for both sides when duplex is asked and offered, else the first feeder
// of one side (the first feeder of all when there is no other); empty for a
// device without a feeder.
QString FeederSource(const QStringList& sources, bool duplex);
