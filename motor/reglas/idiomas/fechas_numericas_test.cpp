#include "motor/reglas/idiomas/fechas_numericas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using I = IdiomaDeFechas;

// The date es_fecha_numerica reads at the first token, or "" for none.
std::string fecha_al_principio(std::string_view texto, I idioma) {
  const auto fichas = palabras_del_texto(texto);
  const FechaNumerica f = es_fecha_numerica(texto, fichas, 0, fechas_del_idioma(idioma).cadena_de_meses());
  return f.es_fecha ? std::string(texto.substr(0, f.fin)) : std::string();
}

TEST(FechasNumericas, FechaNumerica) {
  struct Caso {
    const char* texto;
    I idioma;
    const char* fecha;
  };
  const std::vector<Caso> casos = {
      // Three digit groups: day first, or year first when the first group is 32 or more.
      {"31/12/2020 y", I::Espanol, "31/12/2020"},
      {"31.12.2020", I::Aleman, "31.12.2020"},
      {"31-12-2020", I::Espanol, "31-12-2020"},
      {"2020/12/31", I::Ingles, "2020/12/31"},
      {"12/31/2020", I::Ingles, ""},  // no month 31: a day-first reading
      {"0/12/2020", I::Espanol, ""},
      {"31/12/1899", I::Espanol, ""},
      {"31/12/1900", I::Espanol, "31/12/1900"},
      // The years run to 2099 on every day.
      {"1/1/2031", I::Espanol, "1/1/2031"},
      {"1/1/2099", I::Espanol, "1/1/2099"},
      {"1/1/2100", I::Espanol, ""},
      {"2099-01-31", I::Ingles, "2099-01-31"},
      {"2100-01-31", I::Ingles, ""},
      {"1899-01-31", I::Ingles, ""},
      {"31/12/20", I::Espanol, ""},
      // A token of three digit groups decides alone, even with a month word after it.
      {"13/13/2020 marzo 2020", I::Espanol, ""},
      // A day, a month of the language and a year.
      {"5. M\u00e4rz 2020", I::Aleman, "5. M\u00e4rz 2020"},
      {"5. Maerz 2020", I::Aleman, "5. Maerz 2020"},
      {"14 de marzo de 2025.", I::Espanol, "14 de marzo de 2025"},
      {"3 January 2025", I::Ingles, "3 January 2025"},
      {"3rd January 2025", I::Ingles, "3rd January 2025"},
      {"1er septembre 2022", I::Frances, "1er septembre 2022"},
      {"2er septembre 2022", I::Frances, ""},
      {"10 gennaio 2025", I::Italiano, "10 gennaio 2025"},
      {"1 de mar\u00e7o de 2025", I::Portugues, "1 de mar\u00e7o de 2025"},
      {"1\u00ba de mar\u00e7o de 2025", I::Portugues, "1\u00ba de mar\u00e7o de 2025"},
      {"5 de marzo de 2100", I::Espanol, ""},
      {"5 de marzo de 1899", I::Espanol, ""},
      {"5 March 20", I::Ingles, ""},
      {"123 de marzo de 2020", I::Espanol, ""},
      {"32 de marzo de 2020", I::Espanol, ""},
      {"5 de marzo", I::Espanol, ""},
      {"5 March 2020", I::Espanol, ""},  // not a Spanish month
      {"marzo 2020", I::Espanol, ""},
      {"", I::Espanol, ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(fecha_al_principio(c.texto, c.idioma), c.fecha) << c.texto;
}

TEST(FechasNumericas, PalabraDeUnaCadena) {
  static constexpr std::string_view kPropias[] = {"lenz", "hornung"};
  const FuenteDePalabras fuentes[] = {{kPropias, nullptr}, fechas_del_idioma(I::Aleman).meses};
  EXPECT_TRUE(es_palabra_de_lista(fuentes, "Hornung"));
  EXPECT_TRUE(es_palabra_de_lista(fuentes, "M\u00c4RZ"));
  EXPECT_TRUE(es_palabra_de_lista(fuentes, "Ma\u0308rz"));  // a combining diaeresis
  EXPECT_FALSE(es_palabra_de_lista(fuentes, "Marzo"));
  EXPECT_FALSE(es_palabra_de_lista({}, "marz"));
}

// The dates that `buscar` appends when called at every token, as texts.
template <typename Buscar>
std::vector<std::string> fechas_en(std::string_view texto, Buscar&& buscar) {
  const auto fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < fichas.size(); ++i) buscar(texto, fichas, i, tramos);
  std::vector<std::string> r;
  for (const Tramo& t : tramos) {
    EXPECT_EQ(t.categoria, categoria::kFecha);
    EXPECT_EQ(t.confianza, 1);
    r.emplace_back(texto.substr(t.inicio, t.fin - t.inicio));
  }
  return r;
}

std::vector<std::string> tras_frase(std::string_view texto, I idioma) {
  const FechasDelIdioma& d = fechas_del_idioma(idioma);
  return fechas_en(texto, [&](std::string_view t, std::span<const TramoDePalabra> f, size_t i, std::vector<Tramo>& r) {
    fecha_tras_frase(t, f, i, *d.frases, d.cadena_de_meses(), r);
  });
}

using Fechas = std::vector<std::string>;

// Every introducing phrase of every language, as listed and with its first letter a
// capital, takes the date written after it: no quick test of a phrase's letters and length
// may turn one of them away.
TEST(FechasNumericas, CadaFraseDeCadaIdiomaTomaSuFecha) {
  for (const I idioma : {I::Espanol, I::Ingles, I::Portugues, I::Frances, I::Italiano, I::Aleman}) {
    size_t frases = 0;
    alguna_entrada_velada(*fechas_del_idioma(idioma).frases, [&](std::string_view entrada) {
      ++frases;
      std::string mayuscula(entrada);
      if (!mayuscula.empty() && mayuscula[0] >= 'a' && mayuscula[0] <= 'z')
        mayuscula[0] = static_cast<char>(mayuscula[0] - 'a' + 'A');
      for (const std::string& frase : {std::string(entrada), mayuscula}) {
        const Fechas fechas = tras_frase(frase + " 31/12/2020", idioma);
        EXPECT_FALSE(fechas.empty()) << frase;
        for (const std::string& f : fechas) EXPECT_EQ(f, "31/12/2020") << frase;
      }
      return false;
    });
    EXPECT_GT(frases, 0u);
  }
}

TEST(FechasNumericas, FechaTrasFrase) {
  EXPECT_EQ(tras_frase("Fecha de nacimiento: 31/12/1980. Tel 12/10/2020", I::Espanol), Fechas{"31/12/1980"});
  EXPECT_EQ(tras_frase("Paciente ingresado el 14 de marzo de 2025 por disnea.", I::Espanol),
            Fechas{"14 de marzo de 2025"});
  EXPECT_EQ(tras_frase("Date of birth: 3 January 2025", I::Ingles), Fechas{"3 January 2025"});
  EXPECT_EQ(tras_frase("Montag, 5. M\u00e4rz 2020", I::Aleman), Fechas{"5. M\u00e4rz 2020"});
  // "geboren am" and "am" are both phrases: the date comes once from each token.
  EXPECT_EQ(tras_frase("Geboren am 5. M\u00e4rz 2020 in Graz", I::Aleman),
            (Fechas{"5. M\u00e4rz 2020", "5. M\u00e4rz 2020"}));
  EXPECT_EQ(tras_frase("N\u00e9 le 1er septembre 2022 \u00e0 Lyon", I::Frances),
            (Fechas{"1er septembre 2022", "1er septembre 2022"}));
  EXPECT_EQ(tras_frase("Nato il 10 gennaio 2025 a Roma", I::Italiano), Fechas{"10 gennaio 2025"});
  EXPECT_EQ(tras_frase("Data de nascimento: 1 de mar\u00e7o de 2025", I::Portugues),
            Fechas{"1 de mar\u00e7o de 2025"});
  // A gap of two spaces still joins; a line feed, or more than four bytes, does not.
  EXPECT_EQ(tras_frase("Fecha:  31/12/2020", I::Espanol), Fechas{"31/12/2020"});
  EXPECT_EQ(tras_frase("Fecha:\n31/12/2020", I::Espanol), Fechas{});
  EXPECT_EQ(tras_frase("Fecha:      31/12/2020", I::Espanol), Fechas{});
  // No phrase, or the phrase of another language: nothing.
  EXPECT_EQ(tras_frase("Vencen 31/12/2020", I::Espanol), Fechas{});
  EXPECT_EQ(tras_frase("Geboren am 5. M\u00e4rz 2020", I::Espanol), Fechas{});
  // A date of 2031 after its label is a date, no longer left to read as a reference.
  EXPECT_EQ(tras_frase("Fecha: 01/02/2031", I::Espanol), Fechas{"01/02/2031"});
  // Only the longest phrase is tried: "fecha de inicio" takes the tokens and its date fails.
  EXPECT_EQ(tras_frase("Fecha de inicio pendiente", I::Espanol), Fechas{});
}

// A name-before-token search that answers what the test asks, and counts the calls.
struct NombreFijo {
  bool respuesta;
  mutable int llamadas = 0;
};

std::vector<std::string> tras_par(std::string_view texto, I idioma, const NombreFijo& nombre) {
  const FechasDelIdioma& d = fechas_del_idioma(idioma);
  const NombreAntesDelToken buscar{&nombre, [](const void* c, std::string_view, std::span<const TramoDePalabra>, size_t) {
                                     const auto* n = static_cast<const NombreFijo*>(c);
                                     ++n->llamadas;
                                     return n->respuesta;
                                   }};
  return fechas_en(texto, [&](std::string_view t, std::span<const TramoDePalabra> f, size_t i, std::vector<Tramo>& r) {
    fecha_tras_par_de_palabras(t, f, i, *d.pares, d.conector, d.cadena_de_meses(), buscar, r);
  });
}

TEST(FechasNumericas, FechaTrasParDePalabras) {
  const NombreFijo si{true}, no{false};
  EXPECT_EQ(tras_par("Firmado en Madrid, a 14 de marzo de 2025", I::Espanol, no), Fechas{"14 de marzo de 2025"});
  // A line start, whatever ends the line before it.
  EXPECT_EQ(tras_par("Acuerdo.\n  Firmado en San Sebasti\u00e1n de los Reyes, a 1/2/2025", I::Espanol, no),
            Fechas{"1/2/2025"});
  EXPECT_EQ(tras_par("Fait \u00e0 Paris, le 1er septembre 2022", I::Frances, no), Fechas{"1er septembre 2022"});
  EXPECT_EQ(tras_par("Gegeben zu Wien, den 5. M\u00e4rz 2020", I::Aleman, no), Fechas{"5. M\u00e4rz 2020"});
  EXPECT_EQ(tras_par("Signed at London on 3 January 2025", I::Ingles, no), Fechas{"3 January 2025"});
  // A date right after the phrase needs no place.
  EXPECT_EQ(tras_par("Firmado en 14 de marzo de 2025", I::Espanol, no), Fechas{"14 de marzo de 2025"});
  // A full stop or a line feed inside the place, or a comma not before the connector: nothing.
  EXPECT_EQ(tras_par("Firmado en Madrid. a 14 de marzo de 2025", I::Espanol, no), Fechas{});
  EXPECT_EQ(tras_par("Firmado en Madrid\na 14 de marzo de 2025", I::Espanol, no), Fechas{});
  EXPECT_EQ(tras_par("Firmado en Madrid, Centro a 14 de marzo de 2025", I::Espanol, no), Fechas{});
  // Six place words are read; a seventh ends the walk.
  EXPECT_EQ(tras_par("Firmado en Uno Dos Tres Cuatro Cinco Seis, a 1/2/2025", I::Espanol, no), Fechas{"1/2/2025"});
  EXPECT_EQ(tras_par("Firmado en Uno Dos Tres Cuatro Cinco Seis Siete, a 1/2/2025", I::Espanol, no), Fechas{});
  // The phrase must open its line, or follow a comma after a name.
  EXPECT_EQ(tras_par("Acuerdo. Firmado en Madrid, a 1/2/2025", I::Espanol, si), Fechas{});
  EXPECT_EQ(tras_par("Lo dicho fue firmado en Madrid, a 1/2/2025", I::Espanol, si), Fechas{});
  EXPECT_EQ(tras_par("Ana Ruiz, firmado en Madrid, a 1/2/2025", I::Espanol, no), Fechas{});
  EXPECT_EQ(no.llamadas, 1);
  EXPECT_EQ(tras_par("Ana Ruiz, firmado en Madrid, a 1/2/2025", I::Espanol, si), Fechas{"1/2/2025"});
  // Two spaces inside the phrase: no phrase.
  EXPECT_EQ(tras_par("Firmado  en Madrid, a 1/2/2025", I::Espanol, no), Fechas{});
}

}  // namespace
}  // namespace motor
