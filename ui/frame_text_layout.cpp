/*
 * Splits a frame's text into lines in one pass from left to right, and adds up the size of the
 * resulting lines. break_frame_text finds the break places, while LineBreaker holds the start of
 * the current line and its latest break opportunity. Width is measured only where a word ends, so
 * a line that has grown too wide is cut before its last word.
 */
#include "ui/frame_text_layout.h"

#include <algorithm>

namespace {

class LineBreaker {
public:
    LineBreaker(WideText text, int inner_width, const MeasureLine& measure)
        : text_(text), inner_width_(inner_width), measure_(measure)
    {}

    // Ends the line at its last break opportunity when it has grown wider
    // than the room up to `end`.
    void check_width(std::size_t end)
    {
        // With room for 5 characters of equal width, "aa bb cc" passes at the second space, then
        // fails at the end of the text and is cut there into "aa bb" and "cc".
        if (last_ == start_ || measure_(text_.substr(start_, end - start_)).x <= inner_width_)
            return;
        lines_.emplace_back(text_.substr(start_, last_ - start_));
        // Skips the space itself and leaves both indices equal, which marks the new line as having
        // no break opportunity yet.
        start_ = last_ = last_ + 1;
    }
    void end_line(std::size_t end, std::size_t next)
    {
        lines_.emplace_back(text_.substr(start_, end - start_));
        start_ = last_ = next;
    }
    void mark_break_opportunity(std::size_t at) { last_ = at; }
    std::vector<String> finish()
    {
        check_width(text_.size());
        // Added even when empty: text that ends in a break gets an empty last line, and empty text
        // gives one empty line.
        lines_.emplace_back(text_.substr(start_));
        return std::move(lines_);
    }

private:
    WideText text_;
    int inner_width_;
    const MeasureLine& measure_;
    std::vector<String> lines_;
    std::size_t start_ = 0;
    std::size_t last_ = 0; // equals start_ while the line has no break opportunity
};

} // namespace

std::vector<String> break_frame_text(WideText text, bool wrap, int inner_width, WideText line_break,
                                     const MeasureLine& measure)
{
    if (!wrap)
        return {String(text)};
    LineBreaker breaker(text, inner_width, measure);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] <= u' ') {
            breaker.check_width(i);
            breaker.mark_break_opportunity(i);
            if (text[i] == u'\n')
                breaker.end_line(i, i + 1);
        } else if (!line_break.empty() && text.substr(i, line_break.size()) == line_break) {
            breaker.check_width(i);
            breaker.end_line(i, i + line_break.size());
            // The loop's own ++i steps over the marker's last character.
            i += line_break.size() - 1;
        }
    }
    return breaker.finish();
}

Point frame_text_size(const std::vector<String>& lines, bool auto_size, Point border_min, Point border_max,
                      const MeasureLine& measure)
{
    Point size{0, 0};
    if (auto_size) {
        for (const String& line : lines) {
            const Point extent = measure(line);
            size.x = std::max(size.x, extent.x);
            size.y += extent.y;
        }
    }
    size.x += border_min.x + border_max.x;
    size.y += border_min.y + border_max.y;
    return size;
}
