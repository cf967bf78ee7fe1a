// The German pack through the rule orchestrator: identifiers by check digit and by label,
// the register numbers, dotted reference numbers, organisations after labels; and one text
// through motor_tapar.
#include "motor/reglas/paises/paquete_aleman.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// The spans of the German stage alone (after the word list it reads), through the
// orchestrator's own frame, so that what the other recognisers find does not count.
std::vector<Tramo> tramos_del_paquete(std::string_view texto, uint32_t mascara = kTodosLosPaquetes) {
  static const std::vector<EtapaDeLasReglas> etapas =
      etapas_elegidas([](std::string_view n) { return n == "word list" || n == "German pack"; });
  return en_un_estado_nuevo(
      [&](const Perfil& perfil) { return tramos_de_las_etapas(texto, mascara, perfil, etapas, {}); });
}

// The highest confidence of the pack's spans over exactly `valor` with `categoria`, or -1.
int confianza(std::string_view texto, std::string_view valor, uint8_t categoria, uint32_t mascara = kTodosLosPaquetes) {
  return mejor_confianza(tramos_del_paquete(texto, mascara), texto, valor, categoria);
}

// Whether a span of the pack with `categoria` touches a byte of `valor`.
bool alguno_sobre(std::string_view texto, std::string_view valor, uint8_t categoria, uint32_t mascara = kTodosLosPaquetes) {
  return confianza_sobre(tramos_del_paquete(texto, mascara), texto, valor, categoria) >= 0;
}

std::string describir(std::string_view texto) { return describir_tramos(texto, tramos_del_paquete(texto)); }

void comprobar(std::initializer_list<CasoDeTramo> casos) {
  for (const CasoDeTramo& c : casos)
    EXPECT_EQ(confianza(c.texto, c.valor, c.categoria), c.confianza) << c.texto << " -> " << describir(c.texto);
}

TEST(ComprobacionesAlemanas, IdentificadorDeAcreedor) {
  EXPECT_TRUE(paises::identificador_de_acreedor_valido("DE98ZZZ09999999999"));
  // The business code takes no part in the check; the national part and the check digits do.
  EXPECT_TRUE(paises::identificador_de_acreedor_valido("DE98AB109999999999"));
  for (const std::string_view malo : {"DE98ZZZ09999999998", "DE97ZZZ09999999999", "DE98ZZZ0999999999", "AT98ZZZ09999999999",
                                      "DE98zzZ09999999999", "DE98ZZZ0999999999X"})
    EXPECT_FALSE(paises::identificador_de_acreedor_valido(malo)) << malo;
}

TEST(ComprobacionesAlemanas, EtiquetaNormalizada) {
  EXPECT_EQ(paises::etiqueta_normalizada_de("  Name der Firma "), "name der firma");
  EXPECT_EQ(paises::etiqueta_normalizada_de("Rechnungs-Empf\xC3\xA4nger"), "rechnungs empfanger");
  EXPECT_EQ(paises::etiqueta_normalizada_de("--"), "");
  // The label table holds the fingerprints of the normalised labels, from its own basis.
  EXPECT_TRUE(huella_en_tabla(datos::huellas_de_etiquetas_de, paises::huella_de_etiqueta_de("arbeitgeber")));
  EXPECT_FALSE(huella_en_tabla(datos::huellas_de_etiquetas_de, paises::huella_de_etiqueta_de("geburtsdatum")));
}

TEST(ComprobacionesAlemanas, AniosQueNoSonNumeroFiscal) {
  EXPECT_TRUE(paises::termino_de_lista_velada_en("Schuljahr 2023/2024", 10));
  EXPECT_FALSE(paises::termino_de_lista_velada_en("Schuljahr 2023/2024", 11));
  EXPECT_FALSE(paises::termino_de_lista_velada_en("2023/2025", 0));
  EXPECT_FALSE(paises::termino_de_lista_velada_en("2023", 9));
}

TEST(PaqueteAleman, PorCifraDeControlYPorEtiqueta) {
  comprobar({
      // SEPA creditor identifier: no label needed; one changed digit refuses it.
      {"Gl\xC3\xA4ubiger DE98ZZZ09999999999 Mandat", "DE98ZZZ09999999999", categoria::kDeIdAcreedor, 2},
      {"Gl\xC3\xA4ubiger DE98ZZZ09999999989 Mandat", "DE98ZZZ09999999989", categoria::kDeIdAcreedor, -1},
      // VAT number: one word with a valid check needs no label; split needs one.
      {"Bitte DE136695976 angeben", "DE136695976", categoria::kIdentificador, 2},
      {"Bitte DE136695977 angeben", "DE136695977", categoria::kIdentificador, -1},
      {"Bitte DE 136 695 976 angeben", "DE 136 695 976", categoria::kIdentificador, -1},
      {"USt-IdNr.: DE 136 695 976", "DE 136 695 976", categoria::kIdentificador, 2},
      {"USt-IdNr.: DE 136695976", "DE 136695976", categoria::kIdentificador, 2},
      // Business identification number.
      {"Wir DE136695976-00001 sind", "DE136695976-00001", categoria::kDeIdEmpresa, 2},
      {"Wir DE136695977-00001 sind", "DE136695977-00001", categoria::kDeIdEmpresa, -1},
      {"Wirtschafts-ID: DE136695977-00001", "DE136695977-00001", categoria::kDeIdEmpresa, 1},
      // Health-insurance number: the check raises the confidence; the phrase is needed.
      {"Krankenversichertennummer: A123456780", "A123456780", categoria::kDeSeguroMedico, 2},
      {"Krankenversichertennummer: A123456781", "A123456781", categoria::kDeSeguroMedico, 1},
      {"Nummer A123456780", "A123456780", categoria::kDeSeguroMedico, -1},
      // Pension number in one word and split over words.
      {"Rentenversicherungsnummer 12030581A128", "12030581A128", categoria::kDeNumPension, 2},
      {"Rentenversicherungsnummer 12030581A129", "12030581A129", categoria::kDeNumPension, 1},
      {"Rentenversicherungsnummer 12 030581 A 128", "12 030581 A 128", categoria::kDeNumPension, 2},
      {"Rentenversicherungsnummer 12 030581 a 128", "12 030581 a 128", categoria::kDeNumPension, 2},
      // The letter in the last of the four words the join may take, and a run of digit
      // groups with no letter among them, which can be no pension number.
      {"Rentenversicherungsnummer 12 0305 81 A128", "12 0305 81 A128", categoria::kDeNumPension, 2},
      {"Rentenversicherungsnummer 12 0305 81 128", "12 0305 81 128", categoria::kDeNumPension, -1},
      // The capital must follow the first eight digits, however the groups split them.
      {"Rentenversicherungsnummer 12 0305-81 A 128", "12 0305-81 A 128", categoria::kDeNumPension, 2},
      {"Rentenversicherungsnummer 12 0305811 A 28", "12 0305811 A 28", categoria::kDeNumPension, -1},
      {"Steuer-ID 12 030581 A 128", "12 030581 A 128", categoria::kIdentificador, 1},
      {"Sonst 12 030581 A 128", "12 030581 A 128", categoria::kDeNumPension, -1},
      // Child benefit, court file, tax and customer numbers.
      {"Kindergeld 123FK456789 ok", "123FK456789", categoria::kDeKindergeld, 1},
      {"Aktenzeichen: 2 O 123/20", "2 O 123/20", categoria::kDeExpedienteJudicial, 1},
      {"Aktenzeichen: 2 O 123/2020", "2 O 123/2020", categoria::kDeExpedienteJudicial, 1},
      {"Es kamen 2 O 123/20", "2 O 123/20", categoria::kDeExpedienteJudicial, -1},
      {"Aktenzeichen: 2  O 123/20", "2  O 123/20", categoria::kDeExpedienteJudicial, -1},
      {"Steuernummer: 12/345/67890", "12/345/67890", categoria::kDeNumeroFiscal, 1},
      {"Steuernummer: 1/2/3", "1/2/3", categoria::kDeNumeroFiscal, -1},
      // An empty group, a letter in a group or more than thirteen digits rule the number out.
      {"Steuernummer: 1234//5678", "1234//5678", categoria::kDeNumeroFiscal, -1},
      {"Steuernummer: 12/34a/5678", "12/34a/5678", categoria::kDeNumeroFiscal, -1},
      {"Steuernummer: 12/345/678901234", "12/345/678901234", categoria::kDeNumeroFiscal, -1},
      {"Steuernummer: 12/345/67890123", "12/345/67890123", categoria::kDeNumeroFiscal, 1},
      {"Unsere Steuernummer beim Finanzamt lautet 2181/5086/0815", "2181/5086/0815", categoria::kDeNumeroFiscal, 1},
      {"Beim Finanzamt im Schuljahr 2023/2024", "2023/2024", categoria::kDeNumeroFiscal, -1},
      {"Kundennummer 123456", "123456", categoria::kDeNumCliente, 1},
      {"Kundennummer 1234567", "1234567", categoria::kDeNumCliente, -1},
      // The phrase announces the first number only: the next one has a number right before it.
      {"Kundennummer 12 3456", "12", categoria::kDeNumCliente, 1},
      {"Kundennummer 12 3456", "3456", categoria::kDeNumCliente, -1},
      {"Kundennummer 12, 3456", "3456", categoria::kDeNumCliente, -1},
      // Vehicle identification number: the phrase says which category.
      {"FIN: WVWZZZ1JZ3W386752", "WVWZZZ1JZ3W386752", categoria::kBastidor, 1},
      {"Fahrzeug WVWZZZ1JZ3W386752", "WVWZZZ1JZ3W386752", categoria::kIdentificador, 1},
      {"Code WVWZZZ1JZ3W386752", "WVWZZZ1JZ3W386752", categoria::kBastidor, -1},
  });
}

TEST(PaqueteAleman, NumeroDeClienteTrasBlancosYCifras) {
  // The customer word must lie whole within the 48 characters before the number; carriage
  // returns are not counted, so 48 bytes with twenty of them still hold it.
  const std::string espacios(36, ' ');
  const std::string retornos = "Kundennummer" + std::string(20, '\r') + std::string(28, ' ') + "123456";
  const std::string grupos = "Kundennummer 123456 " + std::string(48, '7') + " 654321";
  comprobar({
      {"Kundennummer" + espacios + "123456", "123456", categoria::kDeNumCliente, 1},
      {"Kundennummer " + espacios + "123456", "123456", categoria::kDeNumCliente, -1},
      {retornos, "123456", categoria::kDeNumCliente, 1},
      {grupos, "123456", categoria::kDeNumCliente, 1},
      {grupos, "654321", categoria::kDeNumCliente, -1},
  });
}

TEST(PaqueteAleman, NumeroDeClienteTrasUnaListaDeCifras) {
  // The bytes before the numbers of a list are read once, front to back: a label that comes
  // after a long run of groups, or of groups and short words no label ends with, is still
  // found before the number that follows it, and the groups after it are read anew.
  const std::string lista = "11 22 33 44 55 66 77 88 99 11 22 33 44 55 66 77 88 ";
  const std::string palabras = "et 11 et 22 et 33 et 44 et 55 et 66 et 77 et 88 ";
  comprobar({
      {lista + "Kundennummer 123456", "123456", categoria::kDeNumCliente, 1},
      {palabras + "Kundennummer 123456", "123456", categoria::kDeNumCliente, 1},
      {palabras + "Kundennummer 123456 " + palabras + "Kundennummer 654321", "654321", categoria::kDeNumCliente, 1},
      {"Kunden\xC3\xA4nderung " + lista + "Kundennummer 123456", "123456", categoria::kDeNumCliente, 1},
  });
}

TEST(PaqueteAleman, NumerosDeRegistroMercantil) {
  comprobar({
      {"Amtsgericht M\xC3\xBCnchen HRB 12345", "12345", categoria::kIdentificador, 1},
      {"HRB Nr. 12345", "12345", categoria::kIdentificador, 1},
      {"HRB Nr 12345", "12345", categoria::kIdentificador, 1},
      {"HRA: 7", "7", categoria::kIdentificador, 1},
      {"GnR\xC2\xA0" "1234567", "1234567", categoria::kIdentificador, 1},
      {"HRB 12345678", "12345678", categoria::kIdentificador, -1},
      {"HRB - 12345", "12345", categoria::kIdentificador, -1},  // a three-byte gap
      {"HRB  12345", "12345", categoria::kIdentificador, -1},
      {"hrb 12345", "12345", categoria::kIdentificador, -1},
  });
  // Only the number is marked, never the register word.
  EXPECT_FALSE(alguno_sobre("HRB 12345", "HRB", categoria::kIdentificador)) << describir("HRB 12345");
}

// A spelling is asked its rules again at every word of it, as at the first: a register word
// turned to again, after words of the same first letter that open no rule, in a list long
// enough to be walked by its words' numbers, and once as the text's last words.
TEST(PaqueteAleman, CadaPalabraRepetidaLeeSusReglasComoLaPrimera) {
  std::string texto;
  std::vector<std::string> esperados;
  for (int k = 0; k < 30; ++k) {
    const std::string numero = std::to_string(12345 + k);
    texto += "Handel GmbH, Amtsgericht Hamburg HRB " + numero + ".\n";
    esperados.push_back(numero);
  }
  texto += "GnR 77";
  esperados.push_back("77");
  std::vector<std::string> numeros;
  for (const Tramo& t : tramos_del_paquete(texto))
    if (t.categoria == categoria::kIdentificador) numeros.push_back(texto.substr(t.inicio, t.fin - t.inicio));
  EXPECT_EQ(numeros, esperados) << describir(texto);
}

TEST(PaqueteAleman, NumerosConPuntos) {
  comprobar({
      {"Kundennummer: 1234.5678.9012", "1234.5678.9012", categoria::kIdentificador, 1},
      {"Vertragsnummer 123456789012 gilt", "123456789012", categoria::kIdentificador, 1},
      {"St.-Nr. 1234.5678", "1234.5678", categoria::kIdentificador, 1},
      {"Kundennummer vom 01.02.2024 1234.5678.9012", "1234.5678.9012", categoria::kIdentificador, -1},
      {"Kundennummer lautet 1234.5678.9012", "1234.5678.9012", categoria::kIdentificador, -1},
      {"Nummer 1234.5678.9012", "1234.5678.9012", categoria::kIdentificador, -1},
      {"Kundennummer 123.45678.9012", "123.45678.9012", categoria::kIdentificador, -1},
      {"Kundennummer 1234.5678.9012x", "1234.5678.9012x", categoria::kIdentificador, -1},
      // The term on the line above counts when the number opens its line, after a date too.
      {"Kundennummer\n1234.5678.9012", "1234.5678.9012", categoria::kIdentificador, 1},
      {"Kundennummer 01.02.2024\n1234.5678.9012", "1234.5678.9012", categoria::kIdentificador, 1},
      {"Kundennummer\nneu 1234.5678.9012", "1234.5678.9012", categoria::kIdentificador, -1},
      // The nearest term decides, however many words stand before it.
      {"Die alte Kundennummer ist ersetzt, neue Kundennummer: 1234.5678.9012", "1234.5678.9012",
       categoria::kIdentificador, 1},
      {"Kundennummer 01.02.2024 lautet 1234.5678.9012", "1234.5678.9012", categoria::kIdentificador, -1},
  });
  EXPECT_FALSE(alguno_sobre("Kundennummer: 01.02.2024", "01.02.2024", categoria::kIdentificador)) << describir("Kundennummer: 01.02.2024");
  // The term is looked for within the 160 bytes before the number, and a word the window cuts
  // counts by its part inside it.
  const std::string cerca = "Kundennummer" + std::string(148, ' ') + "1234.5678.9012";
  const std::string lejos = "Kundennummer" + std::string(149, ' ') + "1234.5678.9012";
  const std::string cortada = "Alt" + std::string("Kundennummer") + std::string(148, ' ') + "1234.5678.9012";
  const std::string tras_letras = "Stra\xC3\x9F" "e " + std::string(150, ' ') + "Kundennummer 1234.5678.9012";
  comprobar({
      {cerca, "1234.5678.9012", categoria::kIdentificador, 1},
      {lejos, "1234.5678.9012", categoria::kIdentificador, -1},
      {cortada, "1234.5678.9012", categoria::kIdentificador, 1},
      {tras_letras, "1234.5678.9012", categoria::kIdentificador, 1},
  });
}

TEST(PaqueteAleman, OrganizacionTrasUnaEtiqueta) {
  comprobar({
      {"Arbeitgeber: Muster Bau GmbH\nOrt: Berlin", "Muster Bau GmbH", categoria::kOrganizacion, 1},
      {"Name der Firma:\n  Beispiel Handel AG  \n", "Beispiel Handel AG", categoria::kOrganizacion, 1},
      {"Auftraggeber: Stadtwerke Musterstadt Aktiengesellschaft", "Stadtwerke Musterstadt Aktiengesellschaft", categoria::kOrganizacion, 1},
      {"Arbeitgeber: Muster Bau gmbh", "Muster Bau gmbh", categoria::kOrganizacion, -1},    // a short ending in small letters
      {"Arbeitgeber: Muster Bau Berlin", "Muster Bau Berlin", categoria::kOrganizacion, -1},  // no legal form at the end
      // Not a label of the table (with a legal form the German pass finds by itself).
      {"Geburtsort: Muster Bau Kommanditgesellschaft", "Muster Bau Kommanditgesellschaft", categoria::kOrganizacion, -1},
      {"Arbeitgeber:   GmbH", "GmbH", categoria::kOrganizacion, -1},                          // one word is never an organisation
  });
  EXPECT_FALSE(alguno_sobre(":Muster Bau Kommanditgesellschaft", "Muster", categoria::kOrganizacion));
}

// The German pass runs under its own rule group of the profile, and learns from the run
// whether the text was recognised from an image.
TEST(PaqueteAleman, ElPaseAlemanSigueSuGrupoYElOcr) {
  static const std::vector<EtapaDeLasReglas> etapas =
      etapas_elegidas([](std::string_view n) { return n == "word list" || n == "German pack"; });
  const auto personas = [](std::string_view texto, uint32_t idiomas, bool ocr) {
    Perfil perfil = perfil_por_defecto();
    perfil.idiomas_de_las_reglas = idiomas;
    std::string r;
    for (const Tramo& t : tramos_de_las_etapas(texto, kTodosLosPaquetes, perfil, etapas, {}, ocr))
      if (t.categoria == categoria::kPersona) r += std::string(texto.substr(t.inicio, t.fin - t.inicio)) + "|";
    return r;
  };
  const std::string_view carta = "Bitte an Herrn Weber weiterleiten.";
  EXPECT_EQ(personas(carta, kTodasLasReglasDeIdioma, false), "Weber|");
  EXPECT_EQ(personas(carta, kTodasLasReglasDeIdioma & ~kReglasAlemanas, false), "");
  const std::string_view escaneo = "Schreiben an Herrn von Stein, bitte";
  EXPECT_EQ(personas(escaneo, kTodasLasReglasDeIdioma, false), "");
  EXPECT_EQ(personas(escaneo, kTodasLasReglasDeIdioma, true), "von Stein|");
}

TEST(PaqueteAleman, SoloConElPaqueteAleman) {
  const std::string_view texto = "Arbeitgeber: Muster Bau GmbH, Gl\xC3\xA4ubiger DE98ZZZ09999999999, HRB 12345";
  EXPECT_EQ(confianza(texto, "DE98ZZZ09999999999", categoria::kDeIdAcreedor), 2);
  const uint32_t sin_aleman = kTodosLosPaquetes & ~uint32_t{kPaqueteAleman};
  EXPECT_EQ(confianza(texto, "DE98ZZZ09999999999", categoria::kDeIdAcreedor, sin_aleman), -1);
  EXPECT_FALSE(alguno_sobre(texto, "12345", categoria::kIdentificador, sin_aleman));
  EXPECT_FALSE(alguno_sobre(texto, "Muster Bau GmbH", categoria::kOrganizacion, sin_aleman));
  // The whole chain of stages keeps what the pack found.
  const size_t inicio = texto.find("DE98ZZZ09999999999");
  bool hallado = false;
  for (const Tramo& t : tramos_por_palabra(texto, kTodosLosPaquetes)) hallado = hallado || (t.inicio == inicio && t.categoria == categoria::kDeIdAcreedor && t.confianza == 2);
  EXPECT_TRUE(hallado);
}

TEST(PaqueteAleman, EntradasRarasNoRompenNada) {
  for (const std::string_view t : {std::string_view(""), std::string_view(":"), std::string_view("Firma:"),
                                   std::string_view("Firma:\n"), std::string_view("HRB"), std::string_view("DE"),
                                   std::string_view("12 /"), std::string_view("\xC3\xA4:\xC3\xA4 \xC3\xA4 GmbH"),
                                   std::string_view("Kundennummer \xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4 12345678")})
    (void)tramos_por_palabra(t, kTodosLosPaquetes);
  const std::string largo = std::string(300, 'x') + " Kundennummer " + std::string(200, '.') + " 12345678";
  (void)tramos_por_palabra(largo, kTodosLosPaquetes);
}

TEST(PaqueteAlemanEnLaEntrada, MotorTaparCubreElAcreedorYElRegistro) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Gl\xC3\xA4ubiger-ID DE98ZZZ09999999999, Amtsgericht Berlin HRB 12345";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(",\"output\":\"Gl\xC3\xA4ubiger-ID [DE_CREDITOR_ID_1], Amtsgericht Berlin "
                               "HRB [ID_NUMBER_1]\"}"));
  });
}

}  // namespace
}  // namespace motor
