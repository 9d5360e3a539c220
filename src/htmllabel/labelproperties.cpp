// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/labelproperties.h"

#include "htmllabel/htmllabel.h"

namespace kelvorn::html {

namespace {

// When the top bit is set, the low byte is a system colour index and not a red, green and blue
// value.
constexpr Colour SystemColourFlag = 0x80000000u;
constexpr Colour ProgramBackColour = 16121855; // red 255, green 255, blue 245

// Gives the stored value for key, or fallback when the map has no such key.
QVariant value(const QVariantMap& values, const char* key, const QVariant& fallback) {
    return values.value(QLatin1String(key), fallback);
}

} // namespace

// Plain colours come back unchanged. Indexes 5 and 20 become white, 8 becomes black and 16 becomes
// ButtonShadow; every other index becomes ButtonFace, so 0x80000010 gives ButtonShadow and
// 0x8000000F gives ButtonFace.
Colour resolveSystemColour(Colour colour, const LabelSettings& settings) {
    if (!(colour & SystemColourFlag))
        return colour;
    switch (colour & 0xFFu) {
    case 5:
    case 20:
        return rgbColour(255, 255, 255);
    case 8:
        return 0;
    case 16:
        return settings.ButtonShadow;
    default:
        return settings.ButtonFace;
    }
}

// Uses the same keys and value types that readStoredProperties reads: the colour as uint and the
// font size as float.
QVariantMap programLabelProperties() {
    return {
        {QStringLiteral("Appearance"), 1},
        {QStringLiteral("BorderStyle"), 0},
        {QStringLiteral("BackColor"), uint(ProgramBackColour)},
        {QStringLiteral("EnableAnchors"), true},
        {QStringLiteral("EnableScroll"), true},
        {QStringLiteral("EnableTooltips"), false},
        {QStringLiteral("DefaultFontName"), QStringLiteral("Arial")},
        {QStringLiteral("DefaultFontSize"), 10.0f},
        {QStringLiteral("UnderlineLinks"), true},
        {QStringLiteral("DefaultPadding"), 4},
        {QStringLiteral("DefaultSpacing"), 2},
    };
}

// Fields not set here keep the LabelSettings defaults.
LabelSettings programLabelSettings() {
    LabelSettings settings;
    settings.BackColor = ProgramBackColour;
    settings.EnableAnchors = true;
    settings.EnableScroll = true;
    settings.UnderlineLinks = true;
    settings.DefaultFontName = QStringLiteral("Arial");
    settings.DefaultFontSize = 10;
    settings.DefaultPadding = 4;
    settings.DefaultSpacing = 2;
    return settings;
}

// Writes the label's current values under the keys that readStoredProperties reads, so the map
// that comes out reads back to the same values.
QVariantMap HTMLLabel::storedProperties() const {
    return {
        {QStringLiteral("Appearance"), m_appearance},
        {QStringLiteral("BorderStyle"), m_borderStyle},
        {QStringLiteral("BackColor"), uint(m_backColor)},
        {QStringLiteral("EnableAnchors"), enableAnchors()},
        {QStringLiteral("EnableScroll"), enableScroll()},
        {QStringLiteral("EnableTooltips"), m_enableTooltips},
        {QStringLiteral("DefaultFontName"), defaultFontName()},
        {QStringLiteral("DefaultFontSize"), float(defaultFontSize())},
        {QStringLiteral("UnderlineLinks"), underlineLinks()},
        {QStringLiteral("DefaultPadding"), defaultPadding()},
        {QStringLiteral("DefaultSpacing"), defaultSpacing()},
    };
}

// A missing key takes its fallback here, and several fallbacks differ from the program values:
// border 1, anchors and scrolling off, tooltips on, "MS Sans Serif", spacing 4.
void HTMLLabel::readStoredProperties(const QVariantMap& values) {
    // In this order; nothing is parsed or refreshed until the host assigns a page.
    LabelSettings& settings = m_document.settings();
    m_appearance = value(values, "Appearance", 1).toInt();
    setBorderStyle(value(values, "BorderStyle", 1).toInt());
    // Read as a 64-bit integer and then cast, so a stored uint with the top bit set keeps that
    // bit. A system colour resolves against the settings' ButtonFace and ButtonShadow as they are
    // at this moment.
    const Colour back = resolveSystemColour(
        Colour(value(values, "BackColor", uint(settings.ButtonFace)).toLongLong()), settings);
    // The one resolved colour goes to the label, the settings, the document and the surface, so
    // all of them paint the same background.
    m_backColor = back;
    settings.BackColor = back;
    m_document.setBackgroundColour(back);
    m_surface.setBackColour(back);
    updateOwnBackground();
    settings.EnableAnchors = value(values, "EnableAnchors", false).toBool();
    settings.EnableScroll = value(values, "EnableScroll", false).toBool();
    m_enableTooltips = value(values, "EnableTooltips", true).toBool();
    settings.DefaultFontName =
        value(values, "DefaultFontName", QStringLiteral("MS Sans Serif")).toString();
    settings.DefaultFontSize = value(values, "DefaultFontSize", 10.0f).toFloat();
    settings.UnderlineLinks = value(values, "UnderlineLinks", true).toBool();
    settings.DefaultPadding = value(values, "DefaultPadding", 4).toInt();
    settings.DefaultSpacing = value(values, "DefaultSpacing", 4).toInt();
}

} // namespace kelvorn::html
