#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/transversales/nombres/etapas_del_repaso.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

namespace motor {
namespace {

// The spans the stage appended, each as its text and start: "Álv@40".
std::vector<std::string> formas_cortas_de(std::string_view texto, std::vector<Tramo> tramos,
                                          LecturaDelTexto* lectura = nullptr) {
  const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
  const size_t antes = tramos.size();
  anadir_formas_cortas(texto, tramos, reconocidos, lectura);
  std::vector<std::string> r;
  for (size_t i = antes; i < tramos.size(); ++i)
    r.push_back(std::string(texto.substr(tramos[i].inicio, tramos[i].fin - tramos[i].inicio)) + "@" +
                std::to_string(tramos[i].inicio));
  return r;
}

Tramo persona(std::string_view texto, std::string_view nombre) {
  const size_t p = texto.find(nombre);
  return Tramo{p, p + nombre.size(), categoria::kPersona, 2, 0};
}

// The text is read eight bytes at a time past the bytes that open no capitalised word: a
// short form is found wherever its capital, ASCII or not, falls among those eight.
TEST(FormasCortas, SeHallanEnCualquierLugarDelBloqueDeOchoBytes) {
  for (size_t relleno = 0; relleno < 8; ++relleno) {
    SCOPED_TRACE(relleno);
    const std::string blancos(relleno, ' ');
    // Ứ opens with a byte whose low seven bits spell no ASCII capital, unlike Á and Ñ.
    const std::string texto = "Llegó Álvaro Núñez." + blancos +
                              " Luego vino Álv y también Núñ, con Ứngdung Trần y Ramón Ola; dijo Ứng. Ram.";
    const std::vector<std::string> esperado{"Álv@" + std::to_string(texto.find("Álv y")),
                                            "Núñ@" + std::to_string(texto.find("Núñ,")),
                                            "Ứng@" + std::to_string(texto.find("Ứng.")),
                                            "Ram@" + std::to_string(texto.find("Ram."))};
    EXPECT_EQ(formas_cortas_de(texto, {persona(texto, "Álvaro Núñez"), persona(texto, "Ứngdung Trần"),
                                       persona(texto, "Ramón Ola")}),
              esperado);
  }
}

// A list that holds a name span several times over, beside another span at the same start,
// gives the short forms it gives with each span once.
TEST(FormasCortas, LasCopiasDeUnTramoNoCambianLaRespuesta) {
  const std::string texto = "Llegó Alejandro García Lobato. Luego vino Ale y luego Garc, y Lob.";
  const Tramo corto = persona(texto, "Alejandro García");
  const Tramo largo = persona(texto, "Alejandro García Lobato");
  const std::vector<std::string> esperado{"Ale@" + std::to_string(texto.find("Ale y")),
                                          "Garc@" + std::to_string(texto.find("Garc,")),
                                          "Lob@" + std::to_string(texto.find("Lob."))};
  const std::vector<std::vector<Tramo>> listas{
      {largo},
      {corto, largo},
      {corto, largo, corto, largo, corto},
      {corto, corto, largo},
  };
  for (size_t i = 0; i < listas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(formas_cortas_de(texto, listas[i]), esperado);
  }
}

// A reading keeps the places its first pass found for the next pass over the text with the
// same name words: that pass still judges them by the coverage of its own span list, as a
// pass with a reading of its own does.
TEST(FormasCortas, LaSegundaPasadaDeUnaLecturaMiraSuPropiaCobertura) {
  const std::string texto = "Llegó Alejandro García. Luego vino Ale y luego Garc, y después Alej.";
  const Tramo nombre = persona(texto, "Alejandro García");
  const auto otro = [&](std::string_view w) {
    const size_t p = texto.find(w);
    return Tramo{p, p + w.size(), categoria::kTelefono, 2, 0};
  };
  const std::string ale = "Ale@" + std::to_string(texto.find("Ale y"));
  const std::string garc = "Garc@" + std::to_string(texto.find("Garc,"));
  const std::string alej = "Alej@" + std::to_string(texto.find("Alej."));
  struct Caso {
    std::vector<Tramo> primera, segunda;
    std::vector<std::string> esperado;
  };
  const std::vector<Caso> casos{
      {{nombre}, {nombre}, {ale, garc, alej}},
      {{nombre}, {nombre, otro("Ale y")}, {garc, alej}},
      {{nombre, otro("Garc,")}, {nombre}, {ale, garc, alej}},
      {{nombre, otro("Ale y")}, {nombre, otro("Alej.")}, {ale, garc}},
  };
  for (size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(i);
    LecturaDelTexto lectura(texto);
    formas_cortas_de(texto, casos[i].primera, &lectura);
    lectura.olvidar_la_mascara();
    EXPECT_EQ(formas_cortas_de(texto, casos[i].segunda, &lectura), casos[i].esperado);
    EXPECT_EQ(formas_cortas_de(texto, casos[i].segunda), casos[i].esperado);
  }
}

// A second look through the same reading, with more name spans than the first, finds what a
// fresh reading finds with those spans: whether the new names bring no word of their own or
// one the first look had not.
TEST(FormasCortas, UnaSegundaMiradaConMasNombresDaLoDeUnaLecturaNueva) {
  const std::string texto =
      "Llegó Alejandro García. Después Alejandro García Ruiz y Fernanda Lobato. Luego Ale, Ferna y Lob con Garc.";
  const auto anadidos = [&](std::vector<Tramo>& tramos, LecturaDelTexto& lectura) {
    const ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos(claves_frescas());
    const size_t antes = tramos.size();
    anadir_formas_cortas(texto, tramos, reconocidos, &lectura);
    std::vector<std::string> r;
    for (size_t i = antes; i < tramos.size(); ++i)
      r.push_back(std::string(texto.substr(tramos[i].inicio, tramos[i].fin - tramos[i].inicio)) + "@" +
                  std::to_string(tramos[i].inicio));
    return r;
  };
  // A word, where the text writes it followed by `tras`.
  const auto en = [&](std::string_view w, std::string_view tras) {
    return std::string(w) + "@" + std::to_string(texto.find(std::string(w) + std::string(tras)));
  };
  const Tramo primero = persona(texto, "Alejandro García");
  const struct Caso {
    std::vector<Tramo> mas;
    std::vector<std::string> esperado;
  } casos[] = {
      {{persona(texto, "Alejandro García Ruiz")}, {en("Ale", ","), en("Garc", ".")}},
      {{persona(texto, "Fernanda Lobato")}, {en("Ale", ","), en("Ferna", " "), en("Lob", " con"), en("Garc", ".")}},
      {{persona(texto, "Alejandro García Ruiz"), persona(texto, "Fernanda Lobato")},
       {en("Ale", ","), en("Ferna", " "), en("Lob", " con"), en("Garc", ".")}},
  };
  for (size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(i);
    LecturaDelTexto lectura(texto);
    std::vector<Tramo> tramos{primero};
    EXPECT_EQ(anadidos(tramos, lectura), (std::vector<std::string>{en("Ale", ","), en("Garc", ".")}));
    // The next post-pass starts again from the spans found, with the new names among them.
    std::vector<Tramo> segunda{primero};
    segunda.insert(segunda.end(), casos[i].mas.begin(), casos[i].mas.end());
    lectura.olvidar_la_mascara();
    std::vector<Tramo> fresca = segunda;
    LecturaDelTexto nueva(texto);
    EXPECT_EQ(anadidos(segunda, lectura), casos[i].esperado);
    EXPECT_EQ(anadidos(fresca, nueva), casos[i].esperado);
  }
}

// The free places are read sixty-four bytes at a time, the block of a word of the coverage
// mask: a short form, ASCII or not, is found at every place of a block and of the bytes past
// the last whole one; not where a letter stands right before it, nor where a span covers it.
TEST(FormasCortas, SeHallanEnCualquierLugarDelBloqueDeSesentaYCuatro) {
  const std::string cabeza = "Llegó Alejandro García con Álvaro Ruiz. Luego vino ";
  for (size_t relleno = 0; relleno < 80; ++relleno) {
    SCOPED_TRACE(relleno);
    const std::string texto = cabeza + std::string(relleno, ' ') + "Ale y xAle, y Álv";
    const size_t ale = cabeza.size() + relleno, con_acento = ale + 14;
    const std::vector<Tramo> tramos{persona(texto, "Alejandro García"), persona(texto, "Álvaro Ruiz")};
    EXPECT_EQ(formas_cortas_de(texto, tramos),
              (std::vector<std::string>{"Ale@" + std::to_string(ale), "Álv@" + std::to_string(con_acento)}));
    std::vector<Tramo> cubierta = tramos;
    cubierta.push_back(Tramo{con_acento, con_acento + 4, categoria::kTelefono, 2, 0});
    EXPECT_EQ(formas_cortas_de(texto, cubierta), (std::vector<std::string>{"Ale@" + std::to_string(ale)}));
  }
}

// A short form is taken at each free place, whether the text leaves a few places where a name
// word may open, each looked up among all the words, or more, looked up among the words once
// sorted; and again by a second look through the same reading. A place a span covers is not
// taken, whether the span covers its first byte or starts inside its word, nor one the text's
// end cuts short.
TEST(FormasCortas, LoMismoConPocosLugaresLibresQueConMuchos) {
  // The place whose word a span starts inside is one of the places left free: 2, 8, 9 and 13.
  for (const size_t libres : {1, 7, 8, 12}) {
    for (const bool al_final : {false, true}) {
      SCOPED_TRACE(std::to_string(libres) + (al_final ? " al final" : ""));
      std::string texto = "Llegó Alejandro García con Fernanda Lobato. Luego Garc y Alej";
      std::vector<std::string> esperado;
      for (size_t k = 0; k < libres; ++k) {
        const std::string corta = k % 2 == 0 ? "Lob" : "Ale";
        texto += ", y ";
        esperado.push_back(corta + "@" + std::to_string(texto.size()));
        texto += corta;
      }
      if (!al_final) texto += ". Al";
      const size_t garc = texto.find("Garc y"), alej = texto.find("Alej,");
      const std::vector<Tramo> tramos{persona(texto, "Alejandro García"), persona(texto, "Fernanda Lobato"),
                                      Tramo{garc, garc + 4, categoria::kTelefono, 2, 0},
                                      Tramo{alej + 1, alej + 4, categoria::kTelefono, 2, 0}};
      EXPECT_EQ(formas_cortas_de(texto, tramos), esperado);
      LecturaDelTexto lectura(texto);
      EXPECT_EQ(formas_cortas_de(texto, tramos, &lectura), esperado);
      lectura.olvidar_la_mascara();
      EXPECT_EQ(formas_cortas_de(texto, tramos, &lectura), esperado);
    }
  }
}

// A list of many names is read past its first names only for those that write the first
// bytes of some free place: the short forms of the first name and of the last one are found
// on either side of that bound, and the one a span covers is not.
TEST(FormasCortas, UnaListaDeMuchosNombresDaLasDeCadaUno) {
  const std::string silabas[] = {"Ba", "Ce", "Di", "Fo", "Gu", "La", "Me", "Ni", "Po", "Ru"};
  for (const size_t cuantos : {2, 63, 64, 65, 90}) {
    for (const bool cubierta : {false, true}) {
      SCOPED_TRACE(std::to_string(cuantos) + (cubierta ? " cubierta" : ""));
      std::string texto = "Llegaron";
      std::vector<Tramo> tramos;
      std::string primera, ultima;
      for (size_t k = 0; k < cuantos; ++k) {
        std::string segunda = silabas[(k / 10) % 10];
        segunda[0] = static_cast<char>(segunda[0] - 'A' + 'a');
        const std::string palabra = silabas[k % 10] + segunda + "rindo";
        texto += k == 0 ? " " : ", ";
        tramos.push_back(Tramo{texto.size(), texto.size() + palabra.size() + 7, categoria::kPersona, 2, 0});
        texto += palabra + " Lozano";
        (k == 0 ? primera : ultima) = palabra.substr(0, 4);
      }
      texto += ". Luego vino " + ultima + " y " + primera + ".";
      const size_t de_la_ultima = texto.rfind(ultima + " y"), de_la_primera = texto.rfind(primera + ".");
      std::vector<std::string> esperado{ultima + "@" + std::to_string(de_la_ultima), primera + "@" + std::to_string(de_la_primera)};
      if (cubierta) {
        tramos.push_back(Tramo{de_la_ultima, de_la_ultima + 4, categoria::kTelefono, 2, 0});
        esperado.erase(esperado.begin());
      }
      EXPECT_EQ(formas_cortas_de(texto, tramos), esperado);
      LecturaDelTexto lectura(texto);
      EXPECT_EQ(formas_cortas_de(texto, tramos, &lectura), esperado);
    }
  }
}

}  // namespace
}  // namespace motor
