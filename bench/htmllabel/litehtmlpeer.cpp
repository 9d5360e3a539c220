// SPDX-License-Identifier: GPL-3.0-or-later
#include "litehtmlpeer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <litehtml.h>

#include <cmath>
#include <memory>

namespace kelvorn::html::bench {

namespace {

// The tags the label's pages use, styled as the label shows them.
const char* const MasterCss = R"(
html, body, div, p, center { display: block; }
head, title, style, script { display: none; }
body { margin: 4px; font-family: Arial; font-size: 13px; }
p { margin: 0; }
center { text-align: center; }
b, strong { font-weight: bold; }
i, em { font-style: italic; }
u { text-decoration: underline; }
a { color: #0000ff; text-decoration: underline; }
br { display: inline-block; }
img { display: inline-block; }
table { display: table; border-spacing: 2px; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
h1, h2, h3 { display: block; font-weight: bold; }
)";

// The handle that litehtml keeps for a font. create_font allocates it, text_width reads its
// metrics, and delete_font frees it.
struct PeerFont {
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
};

class Container final : public litehtml::document_container {
public:
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override {
        // 3,780 dots per metre is about 96 dpi (3,780 × 0.0254 ≈ 96.01). Measuring against this
        // image keeps widths independent of the screen.
        static const QImage dpiDevice = [] {
            QImage image(1, 1, QImage::Format_RGB32);
            image.setDotsPerMeterX(3780);
            image.setDotsPerMeterY(3780);
            return image;
        }();
        auto* peer = new PeerFont;
        peer->font = QFont(QString::fromUtf8(faceName));
        // A size of zero or below falls back to 13 px, the same value as get_default_font_size.
        peer->font.setPixelSize(size > 0 ? size : 13);
        // Weights of 600 and up are bold: 700 is bold, 400 is not.
        peer->font.setBold(weight >= 600);
        peer->font.setItalic(italic == litehtml::fontStyleItalic);
        peer->font.setUnderline((decoration & litehtml::font_decoration_underline) != 0);
        peer->font.setHintingPreference(QFont::PreferNoHinting);
        peer->metrics = std::make_unique<QFontMetricsF>(peer->font, &dpiDevice);
        if (fm) {
            // Rounding up keeps the whole glyph inside the line; an ascent of 11.2 and a descent
            // of 2.6 become 12 and 3, for a height of 15.
            fm->ascent = int(std::ceil(peer->metrics->ascent()));
            fm->descent = int(std::ceil(peer->metrics->descent()));
            fm->height = fm->ascent + fm->descent;
            fm->x_height = int(std::ceil(peer->metrics->xHeight()));
            fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
        }
        // The raw pointer goes to litehtml as an integer handle and stays allocated until
        // delete_font is called with it.
        return reinterpret_cast<litehtml::uint_ptr>(peer);
    }
    void delete_font(litehtml::uint_ptr font) override { delete reinterpret_cast<PeerFont*>(font); }
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
        const auto* peer = reinterpret_cast<const PeerFont*>(font);
        // Fractional advances are rounded to the nearest whole pixel, because litehtml lays out in
        // integers.
        return int(std::lround(peer->metrics->horizontalAdvance(QString::fromUtf8(text))));
    }
    // This and the other drawing callbacks do nothing, so only parsing and layout are timed.
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr,
                   litehtml::web_color, const litehtml::position&) override {}
    // Converts at 96 px per 72 pt, so 12 pt becomes 16 px.
    int pt_to_px(int pt) const override { return int(std::lround(pt * 96.0 / 72.0)); }
    int get_default_font_size() const override { return 13; }
    const litehtml::tchar_t* get_default_font_name() const override { return "Arial"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    // The lamps are 10 by 10 pixels, as the label's pages get them.
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                        litehtml::size& size) override {
        size.width = 10;
        size.height = 10;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&,
                      bool) override {}
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool,
                  bool) override {}
    void del_clip() override {}
    // The client area is m_width wide and a fixed 400 px high.
    void get_client_rect(litehtml::position& client) const override {
        client.x = 0;
        client.y = 0;
        client.width = m_width;
        client.height = 400;
    }
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                   const std::shared_ptr<litehtml::document>&) override {
        // Returning null leaves element creation to litehtml for every tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = m_width;
        media.height = 400;
        media.device_width = m_width;
        media.device_height = 400;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "de";
        culture = "DE";
    }

    // litehtmlParseAndLayout sets this before the document is created, and it feeds both the
    // client rect and the media features.
    int m_width = 600;
};

} // namespace

int litehtmlParseAndLayout(const QString& html, int width) {
    // The context is created on first use and never deleted, so the master style sheet is parsed
    // only once per process.
    static litehtml::context* const context = [] {
        auto* created = new litehtml::context;
        created->load_master_stylesheet(MasterCss);
        return created;
    }();
    Container container;
    container.m_width = width;
    // The UTF-8 bytes are held in a named buffer so that they outlive the createFromUTF8 call that
    // reads them.
    const QByteArray utf8 = html.toUtf8();
    litehtml::document::ptr document =
        litehtml::document::createFromUTF8(utf8.constData(), &container, context);
    // Lays the document out at the requested width; the returned height is the laid-out content
    // height in pixels.
    document->render(width);
    return document->height();
}

} // namespace kelvorn::html::bench
