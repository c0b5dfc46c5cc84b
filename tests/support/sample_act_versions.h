// The sample act 1998 poz. 34 as later compiles of a library may hold it: with a chapter added, and
// with a chapter and its attachment gone. Tests of a work's places inside an act compile these in
// place of the sample's own text.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace lumo::test {

// 1998 poz. 34 as the samples have it: two chapters in its first division ("DZIAŁ I"), two
// divisions more, then its attachment.
inline std::string SampleAct34() {
  std::ifstream in(std::string(std::getenv("LUMO_SOURCE_DIR")) + "/samples/acts/1998_34.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// With a third chapter in its first division, after Art. 4, before "DZIAŁ II".
inline std::string SampleAct34WithAThirdChapter() {
  std::string text = SampleAct34();
  text.insert(text.find("                                DZIAŁ II\n"),
              "                               Rozdział 3\n                              Finansowanie\n\n"
              "                                Art. 4a.\nBiblioteka gminna jest finansowana z budżetu gminy.\n\n");
  return text;
}

// With an article added before Art. 4 in its second chapter ("Art. 3a."), and one before Art. 5 at
// the top of its second division ("Art. 4b.").
inline std::string SampleAct34WithArticlesAdded() {
  std::string text = SampleAct34();
  text.insert(text.find("                                Art. 4.\n"),
              "                                Art. 3a.\nBiblioteka gminna prowadzi katalog swoich zbiorów.\n\n");
  text.insert(text.find("                                Art. 5.\n"),
              "                                Art. 4b.\nZbiory gromadzi się zgodnie z potrzebami mieszkańców.\n\n");
  return text;
}

// Without Art. 4 (its second chapter then holds Art. 3 alone).
inline std::string SampleAct34WithoutArticle4() {
  std::string text = SampleAct34();
  const size_t article = text.find("                                Art. 4.\n");
  text.erase(article, text.find("                                DZIAŁ II\n") - article);
  return text;
}

// Without its second chapter (its articles then stand in the first) and without its attachment.
inline std::string SampleAct34WithoutAChapterAndItsAttachment() {
  std::string text = SampleAct34();
  const size_t chapter = text.find("                               Rozdział 2\n");
  text.erase(chapter, text.find("                                Art. 3.") - chapter);
  return text.substr(0, text.find("\n\n\n\nZałącznik nr 1")) + "\n";
}

}  // namespace lumo::test
