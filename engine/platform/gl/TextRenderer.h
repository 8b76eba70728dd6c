#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl/GlTexture.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextGraphic.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A text drawn into a texture, and the alpha to tint it with (the texture holds the runs'
// colours at full strength, so a fading label reuses one texture).
struct TextImage {
    const GlTexture* texture = nullptr;
    float alpha = 1.0f;
};

// Texts to textures with SDL_ttf in DejaVu Sans (which has "÷" and "×"; letters it lacks come
// from WenQuanYi Micro Hei when installed), cached by runs, size and colour. Needs TTF_Init and a current OpenGL
// context.
class TextRenderer {
public:
    // Null, with the font that failed in `error`, when the fonts cannot be opened.
    static std::unique_ptr<TextRenderer> Open(std::string& error);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The runs as one image: lines broken at "\n" and lined up by the alignment's left,
    // centre or right; a run's size is its font size times `pixelsPerUnit` pixels. An
    // outline draws a darker rim round the letters (labels over the 3D scene). No texture
    // for an empty or fully transparent text.
    TextImage Get(const std::vector<TextRun>& runs, float pixelsPerUnit, TextAlignment alignment, bool outline);

    // Lets go of textures no frame has asked for in a while.
    void EndFrame();

private:
    struct Entry {
        GlTexture texture;
        long long lastUsed = 0;
    };

    struct Piece;

    TextRenderer(TTF_Font* regular, TTF_Font* bold, TTF_Font* fallback)
        : regular_(regular), bold_(bold), fallback_(fallback) {}
    GlTexture Render(const std::vector<TextRun>& runs, float pixelsPerUnit, TextAlignment alignment, bool outline);
    // The runs cut at line breaks and where the font changes.
    std::vector<std::vector<Piece>> SplitLines(const std::vector<TextRun>& runs) const;
    void SplitByFont(const std::string& text, const TextStyle& style, std::vector<Piece>& out) const;
    TTF_Font* FontOf(const Piece& piece) const;

    TTF_Font* regular_;
    TTF_Font* bold_;
    TTF_Font* fallback_;  // may be null
    std::unordered_map<std::string, Entry> cache_;
    long long frame_ = 0;
};

}  // namespace engine
