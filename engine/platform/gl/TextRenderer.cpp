/*
 * Draws runs of styled text into textures and keeps them between frames. Get builds a key from the
 * runs and calls Render only when the cache has no entry for it. Render cuts the runs into pieces
 * of one line and one font, renders each with SDL_ttf, measures the lines and blits the pieces
 * onto one canvas. The open fonts are shared, so each piece sets its size right before it is
 * rendered. EndFrame advances the count that ages the cache, so a texture pointer from Get may not
 * outlive it.
 */
#include "engine/platform/gl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

// A stretch of one run that lies on one line and in one font, so a single SDL_ttf call can render
// it.
struct TextRenderer::Piece {
    std::string text;
    TextStyle style;
    bool fallback = false;  // drawn in the fallback font
};

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// For the Japanese, Korean and Chinese letters DejaVu does not have.
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kMaxPixelSize = 400;
// Counted in EndFrame calls: a text last asked for at frame 10 goes when the count reaches 311.
constexpr long long kKeepFrames = 300;
constexpr float kOutlineShade = 0.28f;

// The code point starting at text[i]; i moves past it. Broken sequences count as one byte each.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The lead byte's high bits give the length. "÷" is C3 B7: C3 starts with 110, so two bytes;
    // its low five bits give 3, and 3 << 6 | 0x37 is 0xF7.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text would be read past it, so its lead byte is taken
    // alone. i moves on in every case, which SplitByFont's loop relies on.
    if (length == 1 || i + static_cast<std::size_t>(length) > text.size()) return byte(i++);
    char32_t cp = lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    i += static_cast<std::size_t>(length);
    return cp;
}

SDL_Color ToSdl(glm::vec4 c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int HorizontalSlot(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }  // 0 left, 1 centre, 2 right

// One piece's surfaces with its measures in pixels. It has no destructor: Render frees both
// surfaces after the blits.
struct RenderedPiece {
    SDL_Surface* glyphs = nullptr;
    SDL_Surface* rim = nullptr;
    int ascent = 0;
    int lineSkip = 0;
    int width = 0;
};

}  // namespace

std::unique_ptr<TextRenderer> TextRenderer::Open(std::string& error) {
    TTF_Font* regular = TTF_OpenFont(kRegularFont, 36);
    TTF_Font* bold = TTF_OpenFont(kBoldFont, 36);
    if (!regular || !bold) {
        error = std::string("cannot open the font ") + (regular ? kBoldFont : kRegularFont) + ": " + TTF_GetError() +
                " (expected the DejaVu fonts, package fonts-dejavu-core)";
        if (regular) TTF_CloseFont(regular);
        if (bold) TTF_CloseFont(bold);
        return nullptr;
    }
    // Unlike the two fonts above this one may be absent; SplitByFont then leaves every letter to
    // the main font.
    TTF_Font* fallback = TTF_OpenFontIndex(kFallbackFont, 36, 0);
    if (!fallback)
        Log::Warning(std::string("no fallback font ") + kFallbackFont +
                     " (package fonts-wqy-microhei): " + "Japanese, Korean and Chinese letters show as boxes");
    return std::unique_ptr<TextRenderer>(new TextRenderer(regular, bold, fallback));
}

// SDL_ttf must still be initialised here, so the renderer has to go before TTF_Quit.
TextRenderer::~TextRenderer() {
    TTF_CloseFont(regular_);
    TTF_CloseFont(bold_);
    if (fallback_) TTF_CloseFont(fallback_);
}

void TextRenderer::SplitByFont(const std::string& text, const TextStyle& style, std::vector<Piece>& out) const {
    TTF_Font* primary = style.bold ? bold_ : regular_;
    std::size_t start = 0;
    bool current = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = NextCodePoint(text, i);
        // A letter that neither font has stays with the main font, so it does not split the text.
        const bool fallback = fallback_ && !TTF_GlyphIsProvided32(primary, cp) && TTF_GlyphIsProvided32(fallback_, cp);
        if (fallback == current) continue;
        // "A日B" gives "A", "日" and "B" when only the fallback has the middle letter. A text that
        // starts with such a letter switches at 0, where the check keeps out an empty piece.
        if (at > start) out.push_back({text.substr(start, at - start), style, current});
        start = at;
        current = fallback;
    }
    if (text.size() > start) out.push_back({text.substr(start), style, current});
}

TTF_Font* TextRenderer::FontOf(const Piece& piece) const {
    if (!piece.fallback) return piece.style.bold ? bold_ : regular_;
    // One face serves both weights, so the style is set on each call and lasts until the next; a
    // piece must be rendered before another's font is asked for.
    TTF_SetFontStyle(fallback_, piece.style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return fallback_;
}

TextImage TextRenderer::Get(const std::vector<TextRun>& runs, float pixelsPerUnit, TextAlignment alignment,
                            bool outline) {
    // The strongest alpha among the runs that have text is taken out of the image and handed back
    // for the tint.
    float alpha = 0.0f;
    for (const TextRun& run : runs)
        if (!run.text.empty()) alpha = std::max(alpha, run.style.color.a);
    if (alpha <= 0.0f || pixelsPerUnit <= 0.0f) return {};

    std::vector<TextRun> baked = runs;
    std::string key;
    char buffer[96];
    // Only the horizontal part of the alignment changes the pixels, so labels that differ just in
    // vertical placement share a texture.
    std::snprintf(buffer, sizeof buffer, "%.3f|%d|%d", pixelsPerUnit, HorizontalSlot(alignment), outline ? 1 : 0);
    key += buffer;
    for (TextRun& run : baked) {
        // Alphas 0.5 and 0.25 become 1 and 0.5 with 0.5 returned, so a label fading as a whole
        // keeps its key. An empty run may end above 1, which ToSdl clamps.
        run.style.color.a /= alpha;
        const SDL_Color c = ToSdl(run.style.color);
        std::snprintf(buffer, sizeof buffer, "\x1f%.2f|%d|%02x%02x%02x%02x\x1e", run.style.fontSize,
                      run.style.bold ? 1 : 0, c.r, c.g, c.b, c.a);
        key += buffer;
        key += run.text;
    }

    auto found = cache_.find(key);
    if (found == cache_.end())
        found = cache_.emplace(key, Entry{Render(baked, pixelsPerUnit, alignment, outline), 0}).first;
    // Marked on hits as well as on new entries, otherwise a text still on show would age out.
    found->second.lastUsed = frame_;
    // An empty result stays cached too, so text that renders to nothing is not rendered again on
    // each call.
    if (!found->second.texture) return {};
    return {&found->second.texture, alpha};
}

std::vector<std::vector<TextRenderer::Piece>> TextRenderer::SplitLines(const std::vector<TextRun>& runs) const {
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& run : runs) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = run.text.find('\n', start);
            // A run goes on in the line the previous one left open. "a\n" gives two lines, the
            // second without pieces, which Render still gives a height.
            SplitByFont(run.text.substr(start, end == std::string::npos ? std::string::npos : end - start), run.style,
                        lines.back());
            if (end == std::string::npos) break;
            lines.emplace_back();
            start = end + 1;
        }
    }
    return lines;
}

GlTexture TextRenderer::Render(const std::vector<TextRun>& runs, float pixelsPerUnit, TextAlignment alignment,
                               bool outline) {
    std::vector<std::vector<RenderedPiece>> lines;
    int maxPixels = 1;
    for (const auto& line : SplitLines(runs)) {
        auto& rendered = lines.emplace_back();
        for (const Piece& piece : line) {
            TTF_Font* font = FontOf(piece);
            const int pixels =
                std::clamp(static_cast<int>(std::lround(piece.style.fontSize * pixelsPerUnit)), 1, kMaxPixelSize);
            maxPixels = std::max(maxPixels, pixels);
            // Pieces of different sizes can share a font, so the size is set before the glyphs and
            // the metrics are taken.
            TTF_SetFontSize(font, pixels);
            RenderedPiece out;
            out.glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), ToSdl(piece.style.color));
            if (!out.glyphs) continue;
            out.ascent = TTF_FontAscent(font);
            out.lineSkip = TTF_FontLineSkip(font);
            out.width = out.glyphs->w;
            if (outline) {
                // A fourteenth of the size in whole pixels: 36 gives 2, and small letters still
                // get 1.
                const int rim = std::max(1, pixels / 14);
                const glm::vec4 dark(glm::vec3(piece.style.color) * kOutlineShade, piece.style.color.a);
                TTF_SetFontOutline(font, rim);
                out.rim = TTF_RenderUTF8_Blended(font, piece.text.c_str(), ToSdl(dark));
                // The font is shared, so an outline left on would thicken the next piece's letters
                // and change its metrics.
                TTF_SetFontOutline(font, 0);
                if (out.rim) out.width = out.rim->w;
            }
            rendered.push_back(out);
        }
    }

    // Line metrics: an empty line still takes the height of the largest size.
    std::vector<int> widths, ascents, heights;
    TTF_SetFontSize(regular_, maxPixels);
    const int emptyLine = TTF_FontLineSkip(regular_);
    int width = 0, height = 0;
    for (const auto& line : lines) {
        int w = 0, ascent = 0, skip = 0;
        for (const RenderedPiece& p : line) {
            w += p.width;
            ascent = std::max(ascent, p.ascent);
            // The surface can be taller than the line skip, above all with a rim, and would run
            // into the next line or off the canvas.
            skip = std::max({skip, p.lineSkip, p.rim ? p.rim->h : p.glyphs->h});
        }
        widths.push_back(w);
        ascents.push_back(ascent);
        heights.push_back(line.empty() ? emptyLine : skip);
        width = std::max(width, w);
        height += heights.back();
    }

    GlTexture texture;
    if (width > 0 && height > 0) {
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
        int top = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int slot = HorizontalSlot(alignment);
            // In a canvas 100 wide, a line of 60 starts at 0, 20 or 40.
            int x = slot == 0 ? 0 : slot == 1 ? (width - widths[i]) / 2 : width - widths[i];
            for (const RenderedPiece& p : lines[i]) {
                // Puts the pieces on one baseline: with ascents 30 and 20 in a line, the smaller
                // piece starts 10 pixels lower.
                SDL_Rect at{x, top + ascents[i] - p.ascent, 0, 0};
                if (p.rim) {
                    SDL_SetSurfaceBlendMode(p.rim, SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(p.rim, nullptr, canvas, &at);
                    // The rim's surface is wider by its thickness on both sides, so half the
                    // difference centres the letters in it.
                    const int rim = (p.rim->w - p.glyphs->w) / 2;
                    at = {at.x + rim, at.y + rim, 0, 0};
                    SDL_SetSurfaceBlendMode(p.glyphs, SDL_BLENDMODE_BLEND);
                } else {
                    // Copied as they are: blending onto the clear canvas would darken the letters' edges.
                    SDL_SetSurfaceBlendMode(p.glyphs, SDL_BLENDMODE_NONE);
                }
                SDL_BlitSurface(p.glyphs, nullptr, canvas, &at);
                x += p.width;
            }
            top += heights[i];
        }
        texture = GlTexture::FromSurface(canvas);
        SDL_FreeSurface(canvas);
    }
    // The canvas holds copies of the pixels by now, or was not needed; the pieces' surfaces are
    // freed in both cases.
    for (auto& line : lines)
        for (RenderedPiece& p : line) {
            SDL_FreeSurface(p.glyphs);
            if (p.rim) SDL_FreeSurface(p.rim);
        }
    return texture;
}

void TextRenderer::EndFrame() {
    ++frame_;
    // Erasing an entry destroys its texture, so quads that use it have to be drawn before this.
    std::erase_if(cache_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace engine
