#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace imagingtest {

// A one-page PDF document, 200 x 100 points, drawn by `contents` (a stream of the given `filter`,
// none when empty), with a cross-reference table that gives each object's true place.
inline std::string pdfWithPage(const std::string& contents, const std::string& filter = {}) {
    const std::string filtered = filter.empty() ? "" : " /Filter /" + filter;
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(contents.size()) + filtered + " >>\nstream\n" + contents + "\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Its left half filled red and the rest left white.
inline std::string minimalPdf() {
    return pdfWithPage("1 0 0 rg 0 0 100 100 re f\n");
}

}  // namespace imagingtest
