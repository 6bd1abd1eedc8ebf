#pragma once
// What is wrong with a content file: the file, the place in it (a path such as
// "templates[3].circles[0].radius", empty for the file as a whole) and what is wrong there.
// what() is the one line the game prints before it refuses to start; whatever bytes a file's keys
// or text hold, that line shows them escaped (PrintableText), so it stays one line and a key can
// never send the terminal a control sequence.
#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string path, std::string problem)
        : std::runtime_error(Line(file, path, problem)), _file(std::move(file)), _path(std::move(path)),
          _problem(std::move(problem)) {}

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    const std::string& Problem() const { return _problem; }

    // `text` with control characters and bytes that are not UTF-8
    // written as escapes (\n, \t, \x1b, ...); valid UTF-8 such as a Chinese name stays as it is.
    static std::string PrintableText(const std::string& text);

private:
    static std::string Line(const std::string& file, const std::string& path, const std::string& problem) {
        return "Bad content: " + PrintableText(file) + (path.empty() ? "" : ": " + PrintableText(path)) +
               ": " + PrintableText(problem);
    }

    std::string _file;
    std::string _path;
    std::string _problem;
};
