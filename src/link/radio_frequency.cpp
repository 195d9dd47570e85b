/*
 * Converts frequencies between typed megahertz, hertz and the radio's eight digits, and words the
 * reason when one is refused. megahertzParts splits typed text; megahertzToHz then keeps it exact
 * or gives nothing, while megahertzToRadioStep rounds it. readFrequencyEntry goes through hertz,
 * and checks with radioFrequencyProblem before it formats with radioForm, which checks nothing
 * itself. Everything is integer arithmetic and no state is kept.
 */
#include "link/radio_frequency.h"

#include <utility>

namespace scanwright {

namespace {

constexpr qint64 HzPerMegahertz = 1'000'000;
constexpr int HzDecimals = 6;
constexpr int FractionDigits = 4;
// The radio's form counts in units of 100 Hz: 10000 to the megahertz.
constexpr qint64 UnitsPerMegahertz = 10000;
constexpr qint64 FirstFourDigitUnits = 1000 * UnitsPerMegahertz;
constexpr qint64 AircraftBandLowHz = 108'000'000;
constexpr qint64 AircraftBandHighHz = 137'000'000;
// More megahertz digits than this cannot be a frequency of any radio, and keep the sum in range.
constexpr qsizetype MaxMegahertzDigits = 6;

// Expects digits the caller has checked. An empty view gives 0, so a missing whole part or missing
// decimals count as zero.
qint64 digitsValue(QStringView digits) {
    qint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// Cuts further decimals off without rounding. With 4 decimals, 462562500 leaves 562500 past the
// megahertz, and 562500 / 100 gives "462.5625". More than 6 decimals would make the inner divisor
// zero.
QString megahertzText(qint64 hz, int decimals) {
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return QStringLiteral("%1.%2")
        .arg(hz / HzPerMegahertz)
        .arg(hz % HzPerMegahertz / (HzPerMegahertz / scale), decimals, 10, QLatin1Char('0'));
}

// The whole megahertz and the decimals of a plain decimal number, or nothing.
std::optional<std::pair<QStringView, QStringView>> megahertzParts(QStringView text) {
    const QStringView number = text.trimmed();
    // Splitting at the first point leaves a second one in the fraction, where the digit check
    // refuses it.
    const qsizetype point = number.indexOf(u'.');
    const QStringView whole = point < 0 ? number : number.left(point);
    const QStringView fraction = point < 0 ? QStringView() : number.mid(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (!allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    // Leading zeros say nothing ("0150.0" is 150 MHz).
    QStringView significant = whole;
    while (significant.size() > 1 && significant.front() == u'0')
        significant = significant.mid(1);
    if (significant.size() > MaxMegahertzDigits)
        return std::nullopt;
    // Both views point into the caller's text, which must outlive them.
    return std::pair{significant, fraction};
}

bool hasPoint(const QString& text) {
    return text.contains(QLatin1Char('.'));
}

} // namespace

std::optional<qint64> megahertzToHz(QStringView text) {
    const auto parts = megahertzParts(text);
    if (!parts)
        return std::nullopt;
    const QStringView whole = parts->first;
    QStringView fraction = parts->second;
    // Zeros past the sixth decimal change nothing and are dropped; another digit there is part of
    // a hertz and is refused below.
    while (fraction.size() > HzDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > HzDecimals)
        return std::nullopt;
    qint64 fractionHz = digitsValue(fraction);
    // "5625" has four decimals, so two rounds make it 562500 Hz.
    for (qsizetype i = fraction.size(); i < HzDecimals; ++i)
        fractionHz *= 10;
    return digitsValue(whole) * HzPerMegahertz + fractionHz;
}

std::optional<qint64> megahertzToRadioStep(QStringView text) {
    const auto parts = megahertzParts(text);
    if (!parts)
        return std::nullopt;
    // Four decimals of megahertz are the radio's steps; the fifth decides the rounding.
    constexpr qsizetype StepDecimals = 4;
    const QStringView fraction = parts->second;
    qint64 steps = digitsValue(fraction.left(StepDecimals));
    for (qsizetype i = fraction.size(); i < StepDecimals; ++i)
        steps *= 10;
    // Later digits cannot change a rounding of halves upwards. A carry needs no special case:
    // "151.99996" gives 9999 + 1 = 10000 steps, which is 1000000 Hz, and so 152 MHz.
    if (fraction.size() > StepDecimals && fraction[StepDecimals] >= u'5')
        ++steps;
    return digitsValue(parts->first) * HzPerMegahertz + steps * RadioStepHz;
}

QString hzToMegahertz(qint64 hz) {
    return megahertzText(hz, HzDecimals);
}

std::optional<qint64> radioFormToHz(QStringView radioForm) {
    if (radioForm.size() != RadioFormDigits || !allDigits(radioForm))
        return std::nullopt;
    return digitsValue(radioForm) * RadioStepHz;
}

QString radioFrequencyProblem(qint64 hz) {
    // Both limits are accepted. Zero is refused, so storedFrequencyProblem tests for an empty
    // channel first.
    if (hz < LowestRadioHz || hz > HighestRadioHz)
        return QStringLiteral("%1 MHz is outside what the radio receives (25 to 1300 MHz)")
            .arg(megahertzText(hz, HzDecimals));
    if (hz % RadioStepHz != 0)
        return QStringLiteral("%1 MHz is finer than the radio can hold (steps of 100 Hz)")
            .arg(megahertzText(hz, HzDecimals));
    return {};
}

QString radioForm(qint64 hz) {
    return QStringLiteral("%1").arg(hz / RadioStepHz, RadioFormDigits, 10, QLatin1Char('0'));
}

FrequencyEntry readFrequencyEntry(QStringView typed) {
    const QStringView text = typed.trimmed();
    // Eight digits are the radio's form: as megahertz they would be far beyond any radio.
    if (const std::optional<qint64> hz = radioFormToHz(text)) {
        // The eight-digit form must be tried before megahertz: "00500000" would otherwise lose its
        // zeros and read as 500000 MHz.
        if (QString problem = radioFrequencyProblem(*hz); !problem.isEmpty())
            return {{}, {}, problem};
        return {text.toString(), {}, {}};
    }
    const std::optional<qint64> hz = megahertzToRadioStep(text);
    if (!hz)
        return {{}, {}, QStringLiteral("\"%1\" is not a frequency in MHz").arg(text)};
    // The range is checked after rounding, so "24.99995" becomes 25 MHz and is taken.
    if (QString problem = radioFrequencyProblem(*hz); !problem.isEmpty())
        return {{}, {}, problem};
    QString rounding;
    // "155.12345" is 155123450 Hz exactly but 155123500 rounded. For an entry finer than a hertz
    // megahertzToHz gives nothing, which also differs, so the notice appears then too.
    if (megahertzToHz(text) != hz)
        rounding = QStringLiteral("%1 MHz was rounded to %2 MHz, the radio's nearest step of 100 Hz")
                       .arg(text, megahertzText(*hz, FractionDigits));
    return {radioForm(*hz), rounding, {}};
}

QString storedFrequencyProblem(QStringView stored) {
    if (stored.isEmpty())
        return {};
    const std::optional<qint64> hz = radioFormToHz(stored);
    if (!hz)
        return QStringLiteral("\"%1\" is not the radio's eight digits of a frequency").arg(stored);
    return *hz == 0 ? QString() : radioFrequencyProblem(*hz);
}

// Step 2 also skips a text that step 1 gave a point: below 10 MHz ("00050000") step 1 already made
// display form ("05.0000").
QString toDisplayFrequency(const QString& frequency) {
    QString text = frequency;
    if (text.startsWith(QLatin1String("00")) && !hasPoint(text)) {
        text = text.mid(2, 2) + QLatin1Char('.') + text.right(4);
    }
    if (text.startsWith(QLatin1Char('0')) && !hasPoint(text)) {
        text = text.mid(1, 3) + QLatin1Char('.') + text.right(4);
    }
    return text;
}

QString toTypedFrequency(const QString& radio) {
    if (radio.size() != RadioFormDigits || !allDigits(radio))
        return {};
    const qint64 units = radio.toLongLong();
    if (units == 0)
        return {};
    // toDisplayFrequency would leave "12400000" unchanged, so it is split here; smaller values
    // start with a zero and are split there.
    if (units >= FirstFourDigitUnits)
        return radio.left(4) + QLatin1Char('.') + radio.right(FractionDigits);
    return toDisplayFrequency(radio);
}

QString bandMode(qint64 hz) {
    // Both edges count as aircraft band: exactly 137 MHz is "AM".
    return hz >= AircraftBandLowHz && hz <= AircraftBandHighHz ? QStringLiteral("AM") : QStringLiteral("FM");
}

} // namespace scanwright
