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

// With Art. 4 in fourteen numbered paragraphs, which a sheet's text cannot show whole: going to the
// article brings it to the text's top.
inline std::string SampleAct34WithALongArticle4() {
  std::string text = SampleAct34();
  const std::string old = "Bibliotekę gminną prowadzi kierownik powoływany przez wójta, burmistrza\nalbo prezydenta miasta.\n";
  std::string paragraphs;
  for (int i = 1; i <= 14; ++i) {
    paragraphs += std::to_string(i) + ". Kierownik biblioteki gminnej wykonuje zadanie nr " + std::to_string(i) +
                  " określone w regulaminie\n   biblioteki, zatwierdzonym przez radę gminy.\n";
  }
  return text.replace(text.find(old), old.size(), paragraphs);
}

// `text` (the sample's 1998 poz. 34 by default) with an article added before Art. 4 in its second
// chapter ("Art. 3a.", in four points), and one before Art. 5 at the top of its second division
// ("Art. 4b.").
inline std::string SampleAct34WithArticlesAdded(std::string text = SampleAct34()) {
  text.insert(text.find("                                Art. 4.\n"),
              "                                Art. 3a.\nBiblioteka gminna prowadzi katalogi swoich zbiorów:\n"
              "   1) alfabetyczny,\n   2) rzeczowy,\n   3) czasopism,\n   4) zbiorów specjalnych.\n\n");
  text.insert(text.find("                                Art. 5.\n"),
              "                                Art. 4b.\nZbiory gromadzi się zgodnie z potrzebami mieszkańców.\n\n");
  return text;
}

// `text` (the sample's 1998 poz. 34 by default) without Art. 4 (its second chapter then holds Art. 3
// alone).
inline std::string SampleAct34WithoutArticle4(std::string text = SampleAct34()) {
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
