"""IDEA StatiCa RCS: models, their analysis on workers and the parsers of the result document."""
