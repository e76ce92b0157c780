// The teacher's own pictures: each file the page was given goes into the picture folder of the
// page's file system under the name of the picture it replaces, whatever the case of its own name.
// A file is decoded whole before it takes a place, so that one the decoder refuses never stands
// in for a card that every later run would stop at. The pictures the page came with are kept, to
// be given back.
#include "AsciiCase.h"
#include "ErrorBoxText.h"
#include "Exception.h"
#include "JpegDecoder.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <dirent.h>

// clang-format off
// The page's control for them: chosen with its button or dropped on a window. Every file goes to
// C++ by name (WebStorePicture), which keeps those that bear one of the pictures' names and that
// decode, and says for each what became of it.
EM_JS(void, PageSetUpPictures, (), {
    function ReadFiles(files, done) {
      var left = files.length, taken = 0, lines = [];
      if (!left) return done(0, lines);
      files.forEach(function (file, index) {
        file.arrayBuffer().then(function (buffer) {
          var bytes = new Uint8Array(buffer);
          var pointer = _malloc(Math.max(1, bytes.length));
          HEAPU8.set(bytes, pointer);
          var size = lengthBytesUTF8(file.name) + 1, name = _malloc(size);
          stringToUTF8(file.name, name, size);
          var reportSize = 1024, report = _malloc(reportSize);
          taken += _WebStorePicture(name, pointer, bytes.length, report, reportSize);
          lines[index] = UTF8ToString(report);
          _free(report);
          _free(name);
          _free(pointer);
        }).catch(function () {
          lines[index] = file.name + ': konnte nicht gelesen werden.';
        }).finally(function () {
          if (--left === 0) done(taken, lines);
        });
      });
    }
    function Entries(entry, into) {
      return new Promise(function (resolve) {
        if (entry.isFile) {
          entry.file(function (file) { into.push(file); resolve(); }, function () { resolve(); });
        } else if (entry.isDirectory) {
          var reader = entry.createReader(), all = [];
          (function more() {
            reader.readEntries(function (batch) {
              if (!batch.length) {
                Promise.all(all.map(function (e) { return Entries(e, into); })).then(resolve);
                return;
              }
              all = all.concat(Array.from(batch));
              more();
            }, function () { resolve(); });
          })();
        } else {
          resolve();
        }
      });
    }
    function Report(taken, lines) {
      var status = document.getElementById('pictures-status');
      var list = document.getElementById('pictures-report');
      if (!status || !list) return;
      status.textContent = taken === 1 ? '1 Bild übernommen.' : taken + ' Bilder übernommen.';
      list.textContent = "";
      lines.forEach(function (line) {
        var item = document.createElement('li');
        item.textContent = line;
        list.appendChild(item);
      });
      if (taken) document.getElementById('pictures-remove').hidden = false;
    }
    var input = document.getElementById('pictures-input');
    var button = document.getElementById('pictures-button');
    var remove = document.getElementById('pictures-remove');
    if (!input || !button || !remove) return;
    button.addEventListener('click', function () { input.click(); });
    remove.addEventListener('click', function () {
      _WebRestorePictures();
      remove.hidden = true;
      document.getElementById('pictures-report').textContent = "";
      document.getElementById('pictures-status').textContent = 'Eigene Bilder entfernt.';
      button.focus();
    });
    input.addEventListener('change', function () {
      ReadFiles(Array.from(input.files), Report);
      input.value = "";
    });
    document.addEventListener('dragover', function (event) {
      if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files'))
        event.preventDefault();
    });
    document.addEventListener('drop', function (event) {
      if (!event.dataTransfer) return;
      event.preventDefault();
      var files = [];
      var entries = Array.from(event.dataTransfer.items || [])
        .map(function (item) { return item.webkitGetAsEntry && item.webkitGetAsEntry(); })
        .filter(Boolean);
      var reading = entries.length ? Promise.all(entries.map(function (e) {
        return Entries(e, files);
      })) : Promise.resolve(files.push.apply(files, Array.from(event.dataTransfer.files)));
      reading.then(function () { ReadFiles(files, Report); });
    });
});
// clang-format on

namespace {

constexpr const char* PictureFolder = "/Tamselspiel";

// The folder's entry of that name, ignoring case; empty when there is none.
std::string PictureNamed(const char* name) {
    DIR* folder = ::opendir(PictureFolder);
    if (!folder)
        return {};
    std::string found;
    while (const dirent* entry = ::readdir(folder))
        if (CompareIgnoringAsciiCase(entry->d_name, name) == 0)
            found = entry->d_name;
    ::closedir(folder);
    return found;
}

std::string PathOf(const std::string& picture) {
    return std::string(PictureFolder) + "/" + picture;
}

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    unsigned char block[16384];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.insert(bytes.end(), block, block + got);
    std::fclose(file);
    return bytes;
}

bool WriteAll(const std::string& path, std::span<const unsigned char> bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

class WebDiscardedRows : public TJpegRowSink {
public:
    void TakeRow(const unsigned char*) noexcept override {}
};

// JpegOk, or the code the decoder refuses the picture with, as a card would be refused when drawn.
int JpegCheck(std::span<const unsigned char> bytes) {
    TJpegHeader header;
    const int code = ReadJpegHeader(bytes, header);
    if (code != JpegOk)
        return code;
    WebDiscardedRows rows;
    return DecodeJpeg(bytes, header, 8, rows).Code;
}

// The built-in pictures that a teacher's replaced, by name.
std::map<std::string, std::vector<unsigned char>> BuiltIn;

void Report(char* report, int reportSize, const std::string& line) {
    if (reportSize <= 0)
        return;
    const std::size_t length = std::min(line.size(), std::size_t(reportSize - 1));
    std::memcpy(report, line.data(), length);
    report[length] = '\0';
}

} // namespace

// Returns 1 when the file took a picture's place. Either way, report gets what became of it, as a
// line for the page to show.
extern "C" EMSCRIPTEN_KEEPALIVE int WebStorePicture(const char* name, const unsigned char* bytes,
                                                    int size, char* report, int reportSize) {
    const std::string picture = PictureNamed(name);
    if (picture.empty()) {
        Report(report, reportSize,
               std::string(name) + ": kein Bild dieses Namens. Erwartet werden Namen wie "
                                   "herz_koenig.jpg, sch_sieben.jpg oder stapel1.jpg.");
        return 0;
    }
    const std::span<const unsigned char> data(bytes, std::size_t(size));
    if (const int code = JpegCheck(data); code != JpegOk) {
        Report(report, reportSize,
               std::string(name) + ": nicht übernommen, " + ErrorBoxText(EJPEG(code).Message()));
        return 0;
    }
    const std::string path = PathOf(picture);
    if (!BuiltIn.contains(picture))
        BuiltIn[picture] = ReadAll(path);
    if (!WriteAll(path, data)) {
        Report(report, reportSize, std::string(name) + ": konnte nicht gespeichert werden.");
        return 0;
    }
    Report(report, reportSize, std::string(name) + ": übernommen als " + picture + ".");
    return 1;
}

// Gives back every picture the page came with; returns how many were replaced.
extern "C" EMSCRIPTEN_KEEPALIVE int WebRestorePictures() {
    const int replaced = int(BuiltIn.size());
    for (const auto& [picture, bytes] : BuiltIn)
        WriteAll(PathOf(picture), bytes);
    BuiltIn.clear();
    return replaced;
}
